#pragma once
// Controls that show one frame of a bitmap for their value: the plain bitmap, the click-to-step
// switch and the switch with one click area per frame.
#include "IBitmap.h"
#include "IControl.h"

// Frame 1 for value 0, the last frame for value 1, counted from 1.
int FrameForValue(double value, int nFrames);

class IBitmapControl : public IControl
{
public:
  IBitmapControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                 const IChannelBlend& blend = IChannelBlend());
  // No parameter.
  IBitmapControl(IPlugBase* plug, int x, int y, const IBitmap& bitmap, const IChannelBlend& blend = IChannelBlend())
    : IBitmapControl(plug, x, y, -1, bitmap, blend)
  {
  }

  bool Draw(IGraphics* graphics) override;
  const IBitmap& GetBitmap() const { return mBitmap; }

protected:
  IBitmap mBitmap;
};

// A left click (or a double click) steps to the next frame, wrapping to the first after the last.
class ISwitchControl : public IBitmapControl
{
public:
  ISwitchControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                 const IChannelBlend& blend = IChannelBlend())
    : IBitmapControl(plug, x, y, paramIdx, bitmap, blend)
  {
  }

  void OnMouseDown(int x, int y, const IMouseMod& mod) override;
  void OnMouseDblClick(int x, int y, const IMouseMod& mod) override { OnMouseDown(x, y, mod); }
};

// One click area per frame; a click with either button in area i selects frame i + 1.
class ISwitchFramesControl : public ISwitchControl
{
public:
  ISwitchFramesControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                       bool areasSideBySide = false, const IChannelBlend& blend = IChannelBlend());

  void OnMouseDown(int x, int y, const IMouseMod& mod) override;
  // The click area of frame i + 1.
  IRECT ClickArea(int i) const;

private:
  bool mAreasSideBySide;
};
