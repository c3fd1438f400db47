#include "IFaderControl.h"

#include <algorithm>

#include "IGraphics.h"

IFaderControl::IFaderControl(IPlugBase* plug, int x, int y, int len, int paramIdx, const IBitmap& bitmap,
                             EDirection direction, bool onlyHandle)
  : IControl(plug,
             direction == kVertical ? IRECT(x, y, x + bitmap.FrameWidth(), y + len)
                                    : IRECT(x, y, x + len, y + bitmap.FrameHeight()),
             paramIdx),
    mBitmap(bitmap),
    mLen(len),
    mHandleHeadroom(direction == kVertical ? bitmap.FrameHeight() : bitmap.FrameWidth()),
    mDirection(direction),
    mOnlyHandle(onlyHandle)
{
  // Without its image the control is left out: the background shows in its place.
  mHide = !bitmap.mData;
}

IRECT IFaderControl::GetHandleRECT(double value) const
{
  if (mDirection == kVertical)
  {
    const int d = static_cast<int>((mLen - mHandleHeadroom) * (1. - value));
    return IRECT(mRECT.L, mRECT.T + d, mRECT.L + mBitmap.FrameWidth(), mRECT.T + mHandleHeadroom + d);
  }
  const int d = static_cast<int>((mLen - mHandleHeadroom) * value);
  return IRECT(mRECT.L + d, mRECT.T, mRECT.L + mHandleHeadroom + d, mRECT.T + mBitmap.FrameHeight());
}

bool IFaderControl::Draw(IGraphics* graphics)
{
  return graphics->DrawBitmap(mBitmap, GetHandleRECT(GetValue()), 1, &mBlend);
}

bool IFaderControl::IsHit(int x, int y) const
{
  if (mOnlyHandle) return GetHandleRECT(GetValue()).Contains(x, y);
  return IControl::IsHit(x, y);
}

void IFaderControl::SnapToMouse(int x, int y)
{
  const int travel = mLen - mHandleHeadroom;
  if (travel <= 0) return;
  double value;
  if (mDirection == kVertical) value = 1. - static_cast<double>(y - mRECT.T - mHandleHeadroom / 2) / travel;
  else value = static_cast<double>(x - mRECT.L - mHandleHeadroom / 2) / travel;
  SetValue(std::clamp(value, 0., 1.));
  SetDirty(true);
}

void IFaderControl::OnMouseDown(int x, int y, const IMouseMod& mod)
{
  if (mod.L) SnapToMouse(x, y);
}

void IFaderControl::OnMouseDrag(int x, int y, int dX, int dY, const IMouseMod& mod)
{
  (void)dX;
  (void)dY;
  if (!mod.R) SnapToMouse(x, y);
}

void IFaderControl::OnMouseWheel(int x, int y, const IMouseMod& mod, int steps)
{
  (void)x;
  (void)y;
  SetValue(GetValue() + steps * ((mod.S || mod.C) ? 0.001 : 0.01));
  SetDirty(true);
}
