#pragma once
// The drawing library: RGBA surfaces, fills, frame blits with a blend method and weight,
// antialiased lines. Pixels are straight (not premultiplied) RGBA.
#include <cstddef>
#include <cstdint>
#include <vector>

typedef uint32_t LICE_pixel;

constexpr LICE_pixel LICE_RGBA(int r, int g, int b, int a)
{
  return (static_cast<LICE_pixel>(r & 0xFF)) | (static_cast<LICE_pixel>(g & 0xFF) << 8) |
         (static_cast<LICE_pixel>(b & 0xFF) << 16) | (static_cast<LICE_pixel>(a & 0xFF) << 24);
}
constexpr int LICE_GETR(LICE_pixel p) { return static_cast<int>(p & 0xFF); }
constexpr int LICE_GETG(LICE_pixel p) { return static_cast<int>((p >> 8) & 0xFF); }
constexpr int LICE_GETB(LICE_pixel p) { return static_cast<int>((p >> 16) & 0xFF); }
constexpr int LICE_GETA(LICE_pixel p) { return static_cast<int>((p >> 24) & 0xFF); }

// Blend modes. Without LICE_BLIT_USE_ALPHA the source's own alpha is ignored and only the
// weight (and, for lines and text, the coverage) decides how much of the source lands.
enum
{
  LICE_BLIT_MODE_COPY = 0,
  LICE_BLIT_MODE_ADD = 1,
  LICE_BLIT_MODE_DODGE = 2,
  LICE_BLIT_MODE_MASK = 0xFF,
  LICE_BLIT_USE_ALPHA = 0x10000,
};

// A clip or target rectangle; right and bottom lie outside.
struct LICE_Rect
{
  int left = 0, top = 0, right = 0, bottom = 0;
};

class LICE_MemBitmap
{
public:
  LICE_MemBitmap() = default;
  LICE_MemBitmap(int width, int height) { resize(width, height); }

  void resize(int width, int height);
  int getWidth() const { return mWidth; }
  int getHeight() const { return mHeight; }
  LICE_pixel* getBits() { return mBits.data(); }
  const LICE_pixel* getBits() const { return mBits.data(); }
  LICE_pixel getPixel(int x, int y) const
  {
    return (x >= 0 && y >= 0 && x < mWidth && y < mHeight) ? mBits[static_cast<size_t>(y) * mWidth + x] : 0;
  }

private:
  int mWidth = 0;
  int mHeight = 0;
  std::vector<LICE_pixel> mBits;
};

void LICE_Clear(LICE_MemBitmap* dest, LICE_pixel color);

// Blends one pixel with the given coverage weight (0..1); mode as for blits.
void LICE_PutPixel(LICE_MemBitmap* dest, int x, int y, LICE_pixel color, float alpha, int mode,
                   const LICE_Rect* clip = nullptr);

void LICE_FillRect(LICE_MemBitmap* dest, int x, int y, int w, int h, LICE_pixel color, float alpha, int mode,
                   const LICE_Rect* clip = nullptr);

// Copies the w x h area of src at (srcx, srcy) to (dstx, dsty), blended at the given weight.
void LICE_Blit(LICE_MemBitmap* dest, const LICE_MemBitmap* src, int dstx, int dsty, int srcx, int srcy, int w,
               int h, float alpha, int mode, const LICE_Rect* clip = nullptr);

// A line between whole-pixel end points (fractions are truncated toward zero); antialiased when aa.
void LICE_Line(LICE_MemBitmap* dest, float x1, float y1, float x2, float y2, LICE_pixel color, float alpha,
               int mode, bool aa, const LICE_Rect* clip = nullptr);

// PNG files: 8-bit RGBA in memory whatever the file's colour type.
bool LICE_LoadPNG(const char* path, LICE_MemBitmap* out);
// A whole PNG file held in memory (a module resource, for one).
bool LICE_LoadPNGFromMemory(const void* data, size_t size, LICE_MemBitmap* out);
bool LICE_WritePNG(const char* path, const LICE_MemBitmap* bitmap);
