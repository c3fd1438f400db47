#include "IBitmapControls.h"

#include <algorithm>

#include "IGraphics.h"

int FrameForValue(double value, int nFrames)
{
  const double scaled = (nFrames - 1) * value + 0.5;
  // Clamp before converting so that wild values cannot overflow the int.
  const double limited = std::clamp(scaled, 0., static_cast<double>(nFrames));
  return std::clamp(static_cast<int>(limited) + 1, 1, std::max(nFrames, 1));
}

IBitmapControl::IBitmapControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                               const IChannelBlend& blend)
  : IControl(plug, IRECT(x, y, x + bitmap.FrameWidth(), y + bitmap.FrameHeight()), paramIdx, blend), mBitmap(bitmap)
{
  // Without its image the control is left out: the background shows in its place.
  mHide = !bitmap.mData;
}

bool IBitmapControl::Draw(IGraphics* graphics)
{
  return graphics->DrawBitmap(mBitmap, mRECT, FrameForValue(GetValue(), mBitmap.N), &mBlend);
}

void ISwitchControl::OnMouseDown(int x, int y, const IMouseMod& mod)
{
  (void)x;
  (void)y;
  if (mod.R) return;
  double value = 0.;
  if (mBitmap.N > 1)
  {
    value = GetValue() + 1. / (mBitmap.N - 1);
    if (value > 1.001) value = 0.;
  }
  SetValue(value);
  SetDirty(true);
}

ISwitchFramesControl::ISwitchFramesControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                                           bool areasSideBySide, const IChannelBlend& blend)
  : ISwitchControl(plug, x, y, paramIdx, bitmap, blend), mAreasSideBySide(areasSideBySide)
{
}

IRECT ISwitchFramesControl::ClickArea(int i) const
{
  const int n = mBitmap.N;
  if (mAreasSideBySide)
  {
    const int w = mRECT.W() / n;
    return IRECT(mRECT.L + i * w, mRECT.T, mRECT.L + (i + 1) * w, mRECT.B);
  }
  const int h = mRECT.H() / n;
  return IRECT(mRECT.L, mRECT.T + i * h, mRECT.R, mRECT.T + (i + 1) * h);
}

void ISwitchFramesControl::OnMouseDown(int x, int y, const IMouseMod& mod)
{
  (void)mod;
  const int n = mBitmap.N;
  for (int i = 0; i < n; ++i)
  {
    if (!ClickArea(i).Contains(x, y)) continue;
    SetValue(n > 1 ? static_cast<double>(i) / (n - 1) : 0.);
    SetDirty(true);
    return;
  }
}
