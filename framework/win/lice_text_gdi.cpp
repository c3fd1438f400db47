// Single-line text through GDI: the font is made by face name, the text is drawn white on black
// into a small offscreen DIB with grey antialiasing, and that coverage is blended into the
// surface in the text's colour.
#include <windows.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "GdiText.h"
#include "lice_text.h"

namespace
{
// What LICE_Font keeps for a GDI font.
struct GdiFace
{
  HFONT font = nullptr;
  std::string family;
};

// A font is selected into one device context at a time: every use goes through this lock.
std::mutex& FontLock()
{
  static std::mutex lock;
  return lock;
}

// The fonts made so far, released together when the module unloads.
std::map<std::tuple<std::string, int, int>, std::unique_ptr<LICE_Font>>& Fonts()
{
  static std::map<std::tuple<std::string, int, int>, std::unique_ptr<LICE_Font>> fonts;
  return fonts;
}

// A memory device context with a font selected, released on every way out.
class FontDC
{
public:
  explicit FontDC(HFONT font) : mDC(CreateCompatibleDC(nullptr))
  {
    if (mDC) mOldFont = SelectObject(mDC, font);
  }
  ~FontDC()
  {
    if (!mDC) return;
    SelectObject(mDC, mOldFont);
    DeleteDC(mDC);
  }
  FontDC(const FontDC&) = delete;
  FontDC& operator=(const FontDC&) = delete;
  HDC Get() const { return mDC; }

private:
  HDC mDC;
  HGDIOBJ mOldFont = nullptr;
};

int TextWidth(HDC dc, const std::wstring& text)
{
  SIZE size{};
  if (text.empty() || !GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size)) return 0;
  return size.cx;
}
} // namespace

LICE_Font* LICE_Font::Find(const char* family, int pixelSize, int style)
{
  std::lock_guard<std::mutex> guard(FontLock());
  auto& fonts = Fonts();
  const auto key = std::make_tuple(std::string(family ? family : ""), pixelSize, style);
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second.get();

  HFONT font = CreateTextFont(family, pixelSize, style);
  LICE_Font* result = nullptr;
  if (font)
  {
    auto gdi = std::make_unique<GdiFace>();
    gdi->font = font;
    FontDC dc(font);
    TEXTMETRICW metrics{};
    wchar_t name[LF_FACESIZE] = {};
    if (dc.Get() && GetTextMetricsW(dc.Get(), &metrics))
    {
      if (GetTextFaceW(dc.Get(), LF_FACESIZE, name) > 0) gdi->family = Narrow(name);
      result = new LICE_Font();
      result->mFace = gdi.release();
      result->mAscent = metrics.tmAscent;
      result->mDescent = metrics.tmDescent;
    }
    else
    {
      DeleteObject(font);
    }
  }
  fonts[key].reset(result);
  return result;
}

void LICE_Font::SetDirectory(const char* /*path*/) {}

LICE_Font::~LICE_Font()
{
  auto* gdi = static_cast<GdiFace*>(mFace);
  if (!gdi) return;
  if (gdi->font) DeleteObject(gdi->font);
  delete gdi;
}

const char* LICE_Font::FamilyName() const
{
  const auto* gdi = static_cast<const GdiFace*>(mFace);
  return gdi ? gdi->family.c_str() : "";
}

void LICE_Font::Measure(const char* utf8, int* width, int* height)
{
  std::lock_guard<std::mutex> guard(FontLock());
  const auto* gdi = static_cast<const GdiFace*>(mFace);
  FontDC dc(gdi->font);
  const int w = dc.Get() ? TextWidth(dc.Get(), Widen(utf8)) : 0;
  if (width) *width = w;
  if (height) *height = mAscent + mDescent;
}

void LICE_Font::Draw(LICE_MemBitmap* dest, const char* utf8, int x, int y, LICE_pixel color, float alpha, int mode,
                     const LICE_Rect* clip)
{
  if (!dest) return;
  const std::wstring text = Widen(utf8);
  if (text.empty()) return;
  std::lock_guard<std::mutex> guard(FontLock());
  const auto* gdi = static_cast<const GdiFace*>(mFace);
  FontDC dc(gdi->font);
  if (!dc.Get()) return;

  // Glyphs may reach past the advance box (italics, overhangs): room on both sides.
  const int height = mAscent + mDescent;
  const int pad = height / 2 + 2;
  const int width = TextWidth(dc.Get(), text) + 2 * pad;
  if (height <= 0 || width <= 0) return;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height; // rows top to bottom
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(dc.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dib || !bits)
  {
    if (dib) DeleteObject(dib);
    return;
  }
  HGDIOBJ oldBitmap = SelectObject(dc.Get(), dib);
  // A fresh DIB section is zeroed: black, with the text drawn white on it.
  SetBkMode(dc.Get(), TRANSPARENT);
  SetTextColor(dc.Get(), RGB(255, 255, 255));
  SetTextAlign(dc.Get(), TA_LEFT | TA_TOP | TA_NOUPDATECP);
  TextOutW(dc.Get(), pad, 0, text.c_str(), static_cast<int>(text.size()));
  GdiFlush();

  const auto* pixels = static_cast<const uint32_t*>(bits);
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col)
    {
      // Grey antialiasing: the three channels agree; green stands for them.
      const unsigned cover = (pixels[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(col)] >> 8) & 0xFF;
      if (cover) LICE_PutPixel(dest, x - pad + col, y + row, color, alpha * (cover / 255.f), mode, clip);
    }

  SelectObject(dc.Get(), oldBitmap);
  DeleteObject(dib);
}
