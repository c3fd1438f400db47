#include "GdiText.h"

std::wstring Widen(const char* utf8)
{
  if (!utf8 || !*utf8) return std::wstring();
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  if (n <= 1) return std::wstring();
  std::wstring text(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, &text[0], n);
  text.resize(static_cast<size_t>(n - 1));
  return text;
}

std::string Narrow(const wchar_t* text)
{
  if (!text) return std::string();
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return std::string();
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], n, nullptr, nullptr);
  out.resize(static_cast<size_t>(n - 1));
  return out;
}

HFONT CreateTextFont(const char* family, int pixelSize, int style)
{
  const std::wstring face = Widen(family && *family ? family : "Arial");
  return CreateFontW(-(pixelSize > 0 ? pixelSize : 1), 0, 0, 0, (style & 1) ? FW_BOLD : FW_NORMAL,
                     (style & 2) ? TRUE : FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                     ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, face.substr(0, LF_FACESIZE - 1).c_str());
}
