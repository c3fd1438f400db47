#include "IBitmap.h"

#if defined(_WIN32)
#include <string.h>
#define strcasecmp _stricmp
#else
#include <dlfcn.h>
#include <strings.h>
#endif

#include <cstdlib>

#include <memory>
#include <mutex>
#include <vector>

namespace
{
struct ImageStore
{
  std::mutex lock;
  // The decoders read the folder while the image list is locked: a lock of its own.
  std::mutex directoryLock;
  std::string directory;
  bool directorySet = false;
  struct Entry
  {
    int id;
    std::unique_ptr<LICE_MemBitmap> image;
  };
  std::vector<Entry> images;
  int decodes = 0;
};

ImageStore& Store()
{
  static ImageStore store;
  return store;
}

std::string ParentOf(const std::string& path)
{
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BundleResourceDirectory()
{
#if defined(_WIN32)
  // Windows modules are single files that carry their images as resources.
  return ".";
#else
  // The module that holds this code, whichever program loaded it.
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&BundleResourceDirectory), &info) || !info.dli_fname) return ".";
  // The loader may hold a relative path; the host can change its working folder later.
  char* absolute = realpath(info.dli_fname, nullptr);
  const std::string module = absolute ? absolute : info.dli_fname;
  std::free(absolute);
  return BundleResourceDirectoryOf(module);
#endif
}

std::string LastPathPart(const char* path)
{
  const std::string p(path ? path : "");
  const size_t slash = p.find_last_of("/\\");
  return slash == std::string::npos ? p : p.substr(slash + 1);
}
} // namespace

bool HasPngExtension(const std::string& name)
{
  const size_t dot = name.find_last_of('.');
  return dot != std::string::npos && strcasecmp(name.c_str() + dot + 1, "png") == 0;
}

std::string BundleResourceDirectoryOf(const std::string& modulePath)
{
  // .../Contents/<arch>-linux/Module.so -> .../Contents/Resources
  return ParentOf(ParentOf(modulePath)) + "/Resources";
}

void SetImageDirectory(const char* path)
{
  ImageStore& store = Store();
  std::lock_guard<std::mutex> guard(store.directoryLock);
  store.directory = path ? path : "";
  store.directorySet = true;
}

std::string GetImageDirectory()
{
  ImageStore& store = Store();
  std::lock_guard<std::mutex> guard(store.directoryLock);
  if (!store.directorySet)
  {
    store.directory = BundleResourceDirectory();
    store.directorySet = true;
  }
  return store.directory;
}

const LICE_MemBitmap* LoadImageResource(int resourceId, const char* path, ImageDecoder decode, void* context)
{
  ImageStore& store = Store();
  std::lock_guard<std::mutex> guard(store.lock);
  for (const ImageStore::Entry& entry : store.images)
    if (entry.id == resourceId) return entry.image.get();

  auto image = std::make_unique<LICE_MemBitmap>();
  if (!decode || !decode(context, resourceId, path, image.get())) return nullptr;
  ++store.decodes;
  store.images.push_back({resourceId, std::move(image)});
  return store.images.back().image.get();
}

bool DecodeImageFromDirectory(int /*resourceId*/, const char* path, LICE_MemBitmap* out)
{
  const std::string name = LastPathPart(path);
  if (!HasPngExtension(name)) return false;
  // The files carry a lower-case extension whatever letter case the path uses.
  const std::string file = name.substr(0, name.find_last_of('.')) + ".png";
  return LICE_LoadPNG((GetImageDirectory() + "/" + file).c_str(), out);
}

int ImageDecodeCount()
{
  ImageStore& store = Store();
  std::lock_guard<std::mutex> guard(store.lock);
  return store.decodes;
}
