#pragma once
// Knobs turned by dragging the mouse; the multi-frame knob shows a bitmap frame for its value.
#include "IBitmap.h"
#include "IControl.h"

enum EDirection { kVertical = 0, kHorizontal = 1 };

class IKnobControl : public IControl
{
public:
  static constexpr double kDefaultGearing = 4.0;

  IKnobControl(IPlugBase* plug, const IRECT& rect, int paramIdx, EDirection direction = kVertical,
               double gearing = kDefaultGearing);

  // Up (or right) raises the value; one sweep takes gearing times the rectangle's height (width),
  // ten times that with Shift or Control.
  void OnMouseDrag(int x, int y, int dX, int dY, const IMouseMod& mod) override;
  // 0.01 a step, 0.001 with Shift or Control.
  void OnMouseWheel(int x, int y, const IMouseMod& mod, int steps) override;

protected:
  EDirection mDirection;
  double mGearing;
};

class IKnobMultiControl : public IKnobControl
{
public:
  IKnobMultiControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                    EDirection direction = kVertical, double gearing = kDefaultGearing);

  bool Draw(IGraphics* graphics) override;
  const IBitmap& GetBitmap() const { return mBitmap; }

protected:
  IBitmap mBitmap;
};
