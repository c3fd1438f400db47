#pragma once
// Plain value types shared by the framework, the editor and the plug-in.
#include <cstring>

struct IColor
{
  int A = 255, R = 0, G = 0, B = 0;
  IColor() = default;
  IColor(int a, int r, int g, int b) : A(a), R(r), G(g), B(b) {}
  bool operator==(const IColor& o) const { return A == o.A && R == o.R && G == o.G && B == o.B; }
  bool operator!=(const IColor& o) const { return !(*this == o); }
};

// Right and bottom lie just outside the rectangle.
struct IRECT
{
  int L = 0, T = 0, R = 0, B = 0;
  IRECT() = default;
  IRECT(int l, int t, int r, int b) : L(l), T(t), R(r), B(b) {}
  int W() const { return R - L; }
  int H() const { return B - T; }
  bool Empty() const { return L == 0 && T == 0 && R == 0 && B == 0; }
  bool Contains(int x, int y) const { return x >= L && x < R && y >= T && y < B; }
  bool operator==(const IRECT& o) const { return L == o.L && T == o.T && R == o.R && B == o.B; }
  bool operator!=(const IRECT& o) const { return !(*this == o); }
};

struct IChannelBlend
{
  enum EBlendMethod { kBlendNone = 0, kBlendClobber = 1, kBlendAdd = 2, kBlendColorDodge = 3 };
  int mMethod = kBlendNone;
  float mWeight = 1.f;
  IChannelBlend() = default;
  IChannelBlend(int method, float weight = 1.f) : mMethod(method), mWeight(weight) {}
};

struct IText
{
  enum EStyle { kStyleNormal = 0, kStyleBold = 1, kStyleItalic = 2 };
  enum EAlign { kAlignNear = 0, kAlignCenter = 1, kAlignFar = 2 };
  enum EQuality { kQualityDefault = 0 };
  static constexpr int kFontNameLen = 32;

  char mFont[kFontNameLen] = "Arial";
  int mSize = 12;
  IColor mColor{255, 0, 0, 0};
  IColor mTextEntryBGColor{255, 255, 255, 255};
  IColor mTextEntryFGColor{255, 0, 0, 0};
  int mStyle = kStyleNormal;
  int mAlign = kAlignCenter;
  int mOrientation = 0;
  int mQuality = kQualityDefault;

  IText() = default;
  IText(int size, const IColor& color, const char* font = "Arial", int style = kStyleNormal, int align = kAlignCenter,
        int orientation = 0, int quality = kQualityDefault,
        const IColor& entryBG = IColor(255, 255, 255, 255), const IColor& entryFG = IColor(255, 0, 0, 0))
    : mSize(size), mColor(color), mTextEntryBGColor(entryBG), mTextEntryFGColor(entryFG), mStyle(style),
      mAlign(align), mOrientation(orientation), mQuality(quality)
  {
    std::strncpy(mFont, font ? font : "", kFontNameLen - 1);
    mFont[kFontNameLen - 1] = '\0';
  }
};

// Mouse buttons and keys held during a mouse event.
struct IMouseMod
{
  bool L = false, R = false, S = false, C = false, A = false;
  IMouseMod() = default;
  IMouseMod(bool l, bool r = false, bool s = false, bool c = false, bool a = false) : L(l), R(r), S(s), C(c), A(a) {}
};

// Four-character code: the first character in the most significant byte.
constexpr int MakeFourCC(char a, char b, char c, char d)
{
  return static_cast<int>((static_cast<unsigned>(static_cast<unsigned char>(a)) << 24) |
                          (static_cast<unsigned>(static_cast<unsigned char>(b)) << 16) |
                          (static_cast<unsigned>(static_cast<unsigned char>(c)) << 8) |
                          static_cast<unsigned>(static_cast<unsigned char>(d)));
}
