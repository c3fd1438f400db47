#pragma once
// A fader: a handle picture that travels along a track according to the value.
#include "IBitmap.h"
#include "IControl.h"
#include "IKnobControls.h"

class IFaderControl : public IControl
{
public:
  // Vertical: the rectangle is (x, y, x + bitmap width, y + len) and the handle is as tall as the
  // bitmap; horizontal: (x, y, x + len, y + bitmap height), the handle as wide as the bitmap.
  // With onlyHandle only the handle takes the mouse, else the whole rectangle.
  IFaderControl(IPlugBase* plug, int x, int y, int len, int paramIdx, const IBitmap& bitmap,
                EDirection direction = kVertical, bool onlyHandle = false);

  bool Draw(IGraphics* graphics) override;
  void OnMouseDown(int x, int y, const IMouseMod& mod) override;
  void OnMouseDrag(int x, int y, int dX, int dY, const IMouseMod& mod) override;
  void OnMouseWheel(int x, int y, const IMouseMod& mod, int steps) override;
  bool IsHit(int x, int y) const override;

  // Where the handle stands for a value: value 1 at the top (left end... right end horizontally).
  IRECT GetHandleRECT(double value) const;
  int GetLength() const { return mLen; }
  int GetHandleHeadroom() const { return mHandleHeadroom; }

protected:
  // Moves the handle's middle to the mouse.
  virtual void SnapToMouse(int x, int y);

  IBitmap mBitmap;
  int mLen;
  int mHandleHeadroom;
  EDirection mDirection;
  bool mOnlyHandle;
};
