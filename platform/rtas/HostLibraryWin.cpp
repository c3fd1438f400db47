#include <windows.h>

#include "HostLibrary.h"

void* HostLibrary::FindLoadedFunction(const char* library, const char* function)
{
  if (!library || !function) return nullptr;
  // Only a library the host has loaded already: nothing is loaded (and so nothing searched for
  // on the path) while the loader lock may be held.
  HMODULE handle = GetModuleHandleA(library);
  if (!handle) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(handle, function));
}

bool HostLibrary::OwnModulePath(void* module, char* out, size_t outSize)
{
  if (!out || outSize == 0) return false;
  out[0] = '\0';
  const DWORD size = outSize > 0xFFFF ? 0xFFFF : static_cast<DWORD>(outSize);
  const DWORD length = GetModuleFileNameA(static_cast<HMODULE>(module), out, size);
  // A path that filled the buffer was cut short (and may lack its terminator).
  if (length == 0 || length >= size)
  {
    out[0] = '\0';
    return false;
  }
  return true;
}
