#include "IKnobControls.h"

#include "IBitmapControls.h"
#include "IGraphics.h"

IKnobControl::IKnobControl(IPlugBase* plug, const IRECT& rect, int paramIdx, EDirection direction, double gearing)
  : IControl(plug, rect, paramIdx), mDirection(direction), mGearing(gearing)
{
}

void IKnobControl::OnMouseDrag(int x, int y, int dX, int dY, const IMouseMod& mod)
{
  (void)x;
  (void)y;
  const double gearing = (mod.S || mod.C) ? mGearing * 10. : mGearing;
  const int extent = mDirection == kVertical ? mRECT.T - mRECT.B : mRECT.R - mRECT.L;
  const int move = mDirection == kVertical ? dY : dX;
  if (extent != 0) SetValue(GetValue() + static_cast<double>(move) / static_cast<double>(extent) / gearing);
  SetDirty(true);
}

void IKnobControl::OnMouseWheel(int x, int y, const IMouseMod& mod, int steps)
{
  (void)x;
  (void)y;
  SetValue(GetValue() + steps * ((mod.S || mod.C) ? 0.001 : 0.01));
  SetDirty(true);
}

IKnobMultiControl::IKnobMultiControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                                     EDirection direction, double gearing)
  : IKnobControl(plug, IRECT(x, y, x + bitmap.FrameWidth(), y + bitmap.FrameHeight()), paramIdx, direction, gearing),
    mBitmap(bitmap)
{
  // Without its image the control is left out: the background shows in its place.
  mHide = !bitmap.mData;
}

bool IKnobMultiControl::Draw(IGraphics* graphics)
{
  return graphics->DrawBitmap(mBitmap, mRECT, FrameForValue(GetValue(), mBitmap.N), &mBlend);
}
