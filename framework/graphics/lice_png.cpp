// PNG reading and writing through libpng's simplified API.
#include <png.h>

#include <cstring>

#include "lice.h"

namespace
{
// Decodes an image whose header has been read into 8-bit RGBA.
bool FinishRead(png_image& image, LICE_MemBitmap* out)
{
  image.format = PNG_FORMAT_RGBA;
  LICE_MemBitmap decoded(static_cast<int>(image.width), static_cast<int>(image.height));
  // PNG_FORMAT_RGBA lays bytes R, G, B, A, which is LICE_pixel's little-endian layout.
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixel layout assumes little-endian");
  if (!png_image_finish_read(&image, nullptr, decoded.getBits(), 0, nullptr))
  {
    png_image_free(&image);
    return false;
  }
  *out = std::move(decoded);
  return true;
}

png_image EmptyImage()
{
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  return image;
}
} // namespace

bool LICE_LoadPNG(const char* path, LICE_MemBitmap* out)
{
  if (!path || !out) return false;
  png_image image = EmptyImage();
  if (!png_image_begin_read_from_file(&image, path)) return false;
  return FinishRead(image, out);
}

bool LICE_LoadPNGFromMemory(const void* data, size_t size, LICE_MemBitmap* out)
{
  if (!data || size == 0 || !out) return false;
  png_image image = EmptyImage();
  if (!png_image_begin_read_from_memory(&image, data, size)) return false;
  return FinishRead(image, out);
}

bool LICE_WritePNG(const char* path, const LICE_MemBitmap* bitmap)
{
  if (!path || !bitmap || bitmap->getWidth() <= 0 || bitmap->getHeight() <= 0) return false;
  png_image image = EmptyImage();
  image.width = static_cast<png_uint_32>(bitmap->getWidth());
  image.height = static_cast<png_uint_32>(bitmap->getHeight());
  image.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&image, path, 0, bitmap->getBits(), 0, nullptr) != 0;
}
