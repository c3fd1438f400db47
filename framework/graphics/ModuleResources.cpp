#include "ModuleResources.h"

#include <dlfcn.h>

#include <cstdlib>

namespace
{
std::string ParentOf(const std::string& path)
{
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}
} // namespace

std::string ModuleResourceDirectory()
{
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&ModuleResourceDirectory), &info) || !info.dli_fname) return ".";
  // The loader may hold a relative path; the host can change its working folder later.
  char* absolute = realpath(info.dli_fname, nullptr);
  const std::string module = absolute ? absolute : info.dli_fname;
  std::free(absolute);
  return BundleResourceDirectoryOf(module);
}

std::string BundleResourceDirectoryOf(const std::string& modulePath)
{
  return ParentOf(ParentOf(modulePath)) + "/Resources";
}
