// PNG reading and writing through libpng's simplified API.
#include <png.h>

#include <cstring>

#include "lice.h"

bool LICE_LoadPNG(const char* path, LICE_MemBitmap* out)
{
  if (!path || !out) return false;
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) return false;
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

bool LICE_WritePNG(const char* path, const LICE_MemBitmap* bitmap)
{
  if (!path || !bitmap || bitmap->getWidth() <= 0 || bitmap->getHeight() <= 0) return false;
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(bitmap->getWidth());
  image.height = static_cast<png_uint_32>(bitmap->getHeight());
  image.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&image, path, 0, bitmap->getBits(), 0, nullptr) != 0;
}
