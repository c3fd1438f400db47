#pragma once
// Antialiased shape filling for the artwork: a shape is a test of whether a point lies inside;
// each pixel is covered by the share of its 4 x 4 sample points inside.
#include <algorithm>
#include <cmath>
#include <functional>

#include "lice.h"
#include "lice_text.h"

namespace Art
{
using Inside = std::function<bool(double x, double y)>;

inline LICE_pixel Rgb(int r, int g, int b, int a = 255) { return LICE_RGBA(r, g, b, a); }

inline LICE_pixel Mix(LICE_pixel a, LICE_pixel b, double t)
{
  auto lerp = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return LICE_RGBA(lerp(LICE_GETR(a), LICE_GETR(b)), lerp(LICE_GETG(a), LICE_GETG(b)),
                   lerp(LICE_GETB(a), LICE_GETB(b)), lerp(LICE_GETA(a), LICE_GETA(b)));
}

// Fills the shape within the bounds (x0, y0)-(x1, y1); colorAt gives the colour at a pixel.
inline void Fill(LICE_MemBitmap* bm, int x0, int y0, int x1, int y1, const Inside& inside,
                 const std::function<LICE_pixel(int, int)>& colorAt, const LICE_Rect* clip = nullptr)
{
  constexpr int kSub = 4;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
    {
      int hits = 0;
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx)
          if (inside(x + (sx + 0.5) / kSub, y + (sy + 0.5) / kSub)) ++hits;
      if (hits)
        LICE_PutPixel(bm, x, y, colorAt(x, y), hits / static_cast<float>(kSub * kSub), LICE_BLIT_USE_ALPHA, clip);
    }
}

inline void Fill(LICE_MemBitmap* bm, int x0, int y0, int x1, int y1, const Inside& inside, LICE_pixel color,
                 const LICE_Rect* clip = nullptr)
{
  Fill(bm, x0, y0, x1, y1, inside, [color](int, int) { return color; }, clip);
}

inline Inside Circle(double cx, double cy, double r)
{
  return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

inline Inside Ring(double cx, double cy, double r0, double r1)
{
  return [=](double x, double y) {
    const double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
    return d2 >= r0 * r0 && d2 <= r1 * r1;
  };
}

// Clockwise angle from straight down... measured as knob angles: 0 at the top, positive clockwise.
inline double KnobAngle(double cx, double cy, double x, double y)
{
  return std::atan2(x - cx, cy - y);
}

// Part of a ring between two knob angles (radians, 0 at the top, clockwise positive).
inline Inside Arc(double cx, double cy, double r0, double r1, double a0, double a1)
{
  return [=](double x, double y) {
    const double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
    if (d2 < r0 * r0 || d2 > r1 * r1) return false;
    const double a = KnobAngle(cx, cy, x, y);
    return a >= a0 && a <= a1;
  };
}

inline Inside RoundRect(double l, double t, double r, double b, double radius)
{
  return [=](double x, double y) {
    if (x < l || x > r || y < t || y > b) return false;
    const double cx = std::clamp(x, l + radius, r - radius);
    const double cy = std::clamp(y, t + radius, b - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
  };
}

inline Inside Segment(double x0, double y0, double x1, double y1, double halfWidth)
{
  return [=](double x, double y) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((x - x0) * dx + (y - y0) * dy) / len2 : 0.;
    t = std::clamp(t, 0., 1.);
    const double px = x0 + t * dx - x, py = y0 + t * dy - y;
    return px * px + py * py <= halfWidth * halfWidth;
  };
}

inline Inside Triangle(double ax, double ay, double bx, double by, double cx, double cy)
{
  return [=](double x, double y) {
    auto side = [](double px, double py, double qx, double qy, double rx, double ry) {
      return (qx - px) * (ry - py) - (qy - py) * (rx - px);
    };
    const double d1 = side(ax, ay, bx, by, x, y), d2 = side(bx, by, cx, cy, x, y), d3 = side(cx, cy, ax, ay, x, y);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
  };
}

inline Inside Union(const Inside& a, const Inside& b)
{
  return [=](double x, double y) { return a(x, y) || b(x, y); };
}

inline Inside Minus(const Inside& a, const Inside& b)
{
  return [=](double x, double y) { return a(x, y) && !b(x, y); };
}

enum Align { kLeft, kCentre, kRight };

// Where a line of text stands vertically: the middle of its box, or its baseline.
struct Row
{
  int y;
  bool baseline;
};
inline Row Middle(int y) { return {y, false}; }
inline Row Baseline(int y) { return {y, true}; }

inline int TopOf(LICE_Font* font, const char* text, Row row)
{
  int h = 0;
  font->Measure(text, nullptr, &h);
  return row.baseline ? row.y - font->Ascent() : row.y - h / 2;
}

// One line of text; x is its left edge, its centre or its right edge. Returns its width.
inline int Text(LICE_MemBitmap* bm, const char* text, int x, Row row, int size, int style, LICE_pixel color,
                Align align = kLeft)
{
  LICE_Font* font = LICE_Font::Find("Arial", size, style);
  if (!font) return 0;
  int w = 0;
  font->Measure(text, &w, nullptr);
  const int left = align == kLeft ? x : align == kCentre ? x - w / 2 : x - w;
  font->Draw(bm, text, left, TopOf(font, text, row), color, 1.f, LICE_BLIT_USE_ALPHA);
  return w;
}

inline int Text(LICE_MemBitmap* bm, const char* text, int x, int cy, int size, int style, LICE_pixel color,
                Align align = kLeft)
{
  return Text(bm, text, x, Middle(cy), size, style, color, align);
}

// Letter-spaced capitals, centred on cx.
inline void SpacedText(LICE_MemBitmap* bm, const char* text, int cx, Row row, int size, int style, LICE_pixel color,
                       int spacing)
{
  LICE_Font* font = LICE_Font::Find("Arial", size, style);
  if (!font) return;
  int total = 0;
  char one[2] = {0, 0};
  for (const char* p = text; *p; ++p)
  {
    one[0] = *p;
    int w = 0;
    font->Measure(one, &w, nullptr);
    total += w + (p[1] ? spacing : 0);
  }
  int x = cx - total / 2;
  const int top = TopOf(font, text, row);
  for (const char* p = text; *p; ++p)
  {
    one[0] = *p;
    int w = 0;
    font->Measure(one, &w, nullptr);
    font->Draw(bm, one, x, top, color, 1.f, LICE_BLIT_USE_ALPHA);
    x += w + spacing;
  }
}
} // namespace Art
