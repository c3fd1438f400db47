#include "lice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

void LICE_MemBitmap::resize(int width, int height)
{
  mWidth = width > 0 ? width : 0;
  mHeight = height > 0 ? height : 0;
  mBits.assign(static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight), 0);
}

void LICE_Clear(LICE_MemBitmap* dest, LICE_pixel color)
{
  if (!dest) return;
  std::fill(dest->getBits(), dest->getBits() + static_cast<size_t>(dest->getWidth()) * dest->getHeight(), color);
}

namespace
{
// The area of the destination that may be written: the bitmap, narrowed by the clip.
LICE_Rect Bounds(const LICE_MemBitmap* dest, const LICE_Rect* clip)
{
  LICE_Rect r{0, 0, dest->getWidth(), dest->getHeight()};
  if (clip)
  {
    r.left = std::max(r.left, clip->left);
    r.top = std::max(r.top, clip->top);
    r.right = std::min(r.right, clip->right);
    r.bottom = std::min(r.bottom, clip->bottom);
  }
  return r;
}

inline int Clamp255(float v)
{
  const int i = static_cast<int>(v + 0.5f);
  return i < 0 ? 0 : (i > 255 ? 255 : i);
}

// Blends src into *dst; amount is weight times coverage.
inline void BlendPixel(LICE_pixel* dst, LICE_pixel src, float amount, int mode)
{
  if (amount <= 0.f) return;
  if (amount > 1.f) amount = 1.f;
  float a = amount;
  if (mode & LICE_BLIT_USE_ALPHA) a *= LICE_GETA(src) / 255.f;
  if (a <= 0.f) return;

  const float dr = static_cast<float>(LICE_GETR(*dst)), dg = static_cast<float>(LICE_GETG(*dst)),
              db = static_cast<float>(LICE_GETB(*dst));
  const float da = LICE_GETA(*dst) / 255.f;
  float sr = static_cast<float>(LICE_GETR(src)), sg = static_cast<float>(LICE_GETG(src)),
        sb = static_cast<float>(LICE_GETB(src));

  switch (mode & LICE_BLIT_MODE_MASK)
  {
    case LICE_BLIT_MODE_ADD:
      sr = std::min(255.f, dr + sr);
      sg = std::min(255.f, dg + sg);
      sb = std::min(255.f, db + sb);
      break;
    case LICE_BLIT_MODE_DODGE:
      sr = sr >= 255.f ? 255.f : std::min(255.f, dr * 255.f / (255.f - sr));
      sg = sg >= 255.f ? 255.f : std::min(255.f, dg * 255.f / (255.f - sg));
      sb = sb >= 255.f ? 255.f : std::min(255.f, db * 255.f / (255.f - sb));
      break;
    default:
      break;
  }

  // Source over destination with straight alpha.
  const float outA = a + da * (1.f - a);
  if (outA <= 0.f)
  {
    *dst = 0;
    return;
  }
  const float kd = da * (1.f - a);
  const float r = (sr * a + dr * kd) / outA;
  const float g = (sg * a + dg * kd) / outA;
  const float b = (sb * a + db * kd) / outA;
  *dst = LICE_RGBA(Clamp255(r), Clamp255(g), Clamp255(b), Clamp255(outA * 255.f));
}
} // namespace

void LICE_PutPixel(LICE_MemBitmap* dest, int x, int y, LICE_pixel color, float alpha, int mode, const LICE_Rect* clip)
{
  if (!dest) return;
  const LICE_Rect b = Bounds(dest, clip);
  if (x < b.left || x >= b.right || y < b.top || y >= b.bottom) return;
  BlendPixel(dest->getBits() + static_cast<size_t>(y) * dest->getWidth() + x, color, alpha, mode);
}

void LICE_FillRect(LICE_MemBitmap* dest, int x, int y, int w, int h, LICE_pixel color, float alpha, int mode,
                   const LICE_Rect* clip)
{
  if (!dest) return;
  const LICE_Rect b = Bounds(dest, clip);
  const int x0 = std::max(x, b.left), x1 = std::min(x + w, b.right);
  const int y0 = std::max(y, b.top), y1 = std::min(y + h, b.bottom);
  for (int yy = y0; yy < y1; ++yy)
  {
    LICE_pixel* row = dest->getBits() + static_cast<size_t>(yy) * dest->getWidth();
    for (int xx = x0; xx < x1; ++xx) BlendPixel(row + xx, color, alpha, mode);
  }
}

void LICE_Blit(LICE_MemBitmap* dest, const LICE_MemBitmap* src, int dstx, int dsty, int srcx, int srcy, int w, int h,
               float alpha, int mode, const LICE_Rect* clip)
{
  if (!dest || !src) return;
  // Keep the source area inside the source.
  if (srcx < 0) { dstx -= srcx; w += srcx; srcx = 0; }
  if (srcy < 0) { dsty -= srcy; h += srcy; srcy = 0; }
  w = std::min(w, src->getWidth() - srcx);
  h = std::min(h, src->getHeight() - srcy);
  const LICE_Rect b = Bounds(dest, clip);
  const int x0 = std::max(dstx, b.left), x1 = std::min(dstx + w, b.right);
  const int y0 = std::max(dsty, b.top), y1 = std::min(dsty + h, b.bottom);
  for (int yy = y0; yy < y1; ++yy)
  {
    LICE_pixel* drow = dest->getBits() + static_cast<size_t>(yy) * dest->getWidth();
    const LICE_pixel* srow = src->getBits() + static_cast<size_t>(yy - dsty + srcy) * src->getWidth();
    for (int xx = x0; xx < x1; ++xx)
    {
      const LICE_pixel s = srow[xx - dstx + srcx];
      if ((mode & LICE_BLIT_MODE_MASK) == LICE_BLIT_MODE_COPY && !(mode & LICE_BLIT_USE_ALPHA) && alpha >= 1.f)
        drow[xx] = s;
      else
        BlendPixel(drow + xx, s, alpha, mode);
    }
  }
}

void LICE_Line(LICE_MemBitmap* dest, float fx1, float fy1, float fx2, float fy2, LICE_pixel color, float alpha,
               int mode, bool aa, const LICE_Rect* clip)
{
  if (!dest) return;
  int x1 = static_cast<int>(fx1), y1 = static_cast<int>(fy1);
  int x2 = static_cast<int>(fx2), y2 = static_cast<int>(fy2);
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  if (dx == 0 && dy == 0)
  {
    LICE_PutPixel(dest, x1, y1, color, alpha, mode, clip);
    return;
  }
  const bool steep = dy > dx;
  if (steep)
  {
    std::swap(x1, y1);
    std::swap(x2, y2);
  }
  if (x1 > x2)
  {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const double gradient = static_cast<double>(y2 - y1) / static_cast<double>(x2 - x1);
  for (int x = x1; x <= x2; ++x)
  {
    const double y = y1 + gradient * (x - x1);
    if (!aa)
    {
      const int yi = static_cast<int>(std::floor(y + 0.5));
      if (steep) LICE_PutPixel(dest, yi, x, color, alpha, mode, clip);
      else LICE_PutPixel(dest, x, yi, color, alpha, mode, clip);
      continue;
    }
    const int yi = static_cast<int>(std::floor(y));
    const float f = static_cast<float>(y - yi);
    if (steep)
    {
      LICE_PutPixel(dest, yi, x, color, alpha * (1.f - f), mode, clip);
      if (f > 0.f) LICE_PutPixel(dest, yi + 1, x, color, alpha * f, mode, clip);
    }
    else
    {
      LICE_PutPixel(dest, x, yi, color, alpha * (1.f - f), mode, clip);
      if (f > 0.f) LICE_PutPixel(dest, x, yi + 1, color, alpha * f, mode, clip);
    }
  }
}
