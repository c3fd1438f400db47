#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

#include "HostLibrary.h"

void* HostLibrary::FindLoadedFunction(const char* library, const char* function)
{
  if (!library || !function) return nullptr;
  // RTLD_NOLOAD finds a library already in the process (by path or by its own name) and
  // loads nothing; the handle it gives holds one more reference, dropped again below.
  void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
  if (!handle) return nullptr;
  void* symbol = dlsym(handle, function);
  dlclose(handle);
  return symbol;
}

bool HostLibrary::OwnModulePath(void* /*module*/, char* out, size_t outSize)
{
  if (!out || outSize == 0) return false;
  out[0] = '\0';
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&HostLibrary::OwnModulePath), &info) || !info.dli_fname) return false;
  char* absolute = realpath(info.dli_fname, nullptr);
  const char* path = absolute ? absolute : info.dli_fname;
  const size_t length = std::strlen(path);
  const bool fits = length > 0 && length < outSize;
  if (fits) std::memcpy(out, path, length + 1);
  std::free(absolute);
  return fits;
}
