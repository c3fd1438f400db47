#include "IBitmap.h"

#include <cctype>
#include <memory>
#include <mutex>
#include <vector>

namespace
{
struct ImageStore
{
  std::mutex lock;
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
} // namespace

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

bool HasPngExtension(const std::string& path)
{
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || path.size() - dot != 4) return false;
  for (size_t i = 0; i < 3; ++i)
    if (std::tolower(static_cast<unsigned char>(path[dot + 1 + i])) != "png"[i]) return false;
  return true;
}

int ImageDecodeCount()
{
  ImageStore& store = Store();
  std::lock_guard<std::mutex> guard(store.lock);
  return store.decodes;
}
