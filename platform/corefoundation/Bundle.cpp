#include "Bundle.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "InfoPlist.h"

namespace Bundles
{
struct Bundle
{
  std::string path;
  std::string identifier;
  int references = 1;
};

namespace
{
// The open bundles, in the order they were opened.
struct Registry
{
  std::mutex lock;
  std::vector<Bundle*> open;

  ~Registry()
  {
    for (Bundle* bundle : open) delete bundle;
  }
};

Registry& TheRegistry()
{
  static Registry registry;
  return registry;
}

std::string ParentOf(const std::string& path)
{
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string LastPart(const std::string& path)
{
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string AbsolutePath(const char* path)
{
  char* resolved = realpath(path, nullptr);
  if (!resolved) return {};
  std::string result(resolved);
  std::free(resolved);
  return result;
}

bool IsPlainFileName(const char* name)
{
  if (!name || !*name) return false;
  const std::string s(name);
  return s != "." && s != ".." && s.find('/') == std::string::npos;
}
} // namespace

BundleRef Open(const char* bundlePath)
{
  if (!bundlePath || !*bundlePath) return nullptr;
  const std::string path = AbsolutePath(bundlePath);
  struct stat info
  {
  };
  if (path.empty() || stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return nullptr;

  // Read before taking the lock: the file system may be slow.
  std::string identifier = InfoPlist::ReadBundleIdentifier(path + "/Contents/Info.plist");

  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  for (Bundle* bundle : registry.open)
    if (bundle->path == path)
    {
      ++bundle->references;
      return bundle;
    }
  auto bundle = std::make_unique<Bundle>();
  bundle->path = path;
  bundle->identifier = std::move(identifier);
  registry.open.push_back(bundle.get());
  return bundle.release();
}

BundleRef Retain(BundleRef bundle)
{
  if (!bundle) return nullptr;
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  ++bundle->references;
  return bundle;
}

void Release(BundleRef bundle)
{
  if (!bundle) return;
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  if (--bundle->references > 0) return;
  registry.open.erase(std::remove(registry.open.begin(), registry.open.end(), bundle), registry.open.end());
  delete bundle;
}

int ReferenceCount(BundleRef bundle)
{
  if (!bundle) return 0;
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  return bundle->references;
}

bool IsOpen(const void* reference)
{
  if (!reference) return false;
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  return std::find(registry.open.begin(), registry.open.end(), reference) != registry.open.end();
}

BundleRef FindByIdentifier(const char* identifier)
{
  if (!identifier || !*identifier) return nullptr;
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  for (Bundle* bundle : registry.open)
    if (bundle->identifier == identifier)
    {
      ++bundle->references;
      return bundle;
    }
  return nullptr;
}

// A bundle's path and identifier never change once it is open.
std::string Identifier(BundleRef bundle)
{
  return bundle ? bundle->identifier : std::string();
}

std::string Path(BundleRef bundle)
{
  return bundle ? bundle->path : std::string();
}

std::string ResourceDirectory(BundleRef bundle)
{
  return bundle ? bundle->path + "/Contents/Resources" : std::string();
}

std::string ResourcePath(BundleRef bundle, const char* name, const char* type)
{
  if (!bundle || !IsPlainFileName(name) || !IsPlainFileName(type)) return {};
  const std::string file = ResourceDirectory(bundle) + "/" + name + "." + type;
  struct stat info
  {
  };
  if (stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  return file;
}

std::string BundlePathOfBinary(const std::string& binaryPath)
{
  const std::string contents = ParentOf(ParentOf(binaryPath));
  if (LastPart(contents) != "Contents") return {};
  const std::string bundle = ParentOf(contents);
  return bundle == "/" ? std::string() : bundle;
}

std::string BundlePathOfCode(const void* address)
{
  Dl_info info{};
  if (!dladdr(address, &info) || !info.dli_fname) return {};
  // The loader may hold a relative path, and the host may change its working folder later.
  const std::string binary = AbsolutePath(info.dli_fname);
  return binary.empty() ? std::string() : BundlePathOfBinary(binary);
}
} // namespace Bundles
