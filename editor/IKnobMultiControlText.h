#pragma once
// A multi-frame knob that writes its parameter's display text as a caption over or beside the
// picture; a click on the caption opens the value prompt, anywhere else it is a knob.
#include "IKnobControls.h"
#include "WDL/wdlstring.h"

class IKnobMultiControlText : public IKnobMultiControl
{
public:
  enum ECaptionPlacement
  {
    kCaptionBelow = 0,
    kCaptionAbove = 1,
    kCaptionOver = 2,
    kCaptionLeft = 3,
    kCaptionRight = 4,
    kCaptionLowerRight = 5,
  };

  IKnobMultiControlText(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap, const IText& text,
                        bool showParamLabel = true, int placement = kCaptionBelow, int offset = 0);
  ~IKnobMultiControlText() override;

  bool Draw(IGraphics* graphics) override { return DrawWithCaption(graphics); }
  void OnMouseDown(int x, int y, const IMouseMod& mod) override { HandleMouseDown(x, y, mod); }

  bool DrawWithCaption(IGraphics* graphics);
  void HandleMouseDown(int x, int y, const IMouseMod& mod);

  const IRECT& GetCaptionRECT() const { return mCaptionRect; }
  const IRECT& GetImageRECT() const { return mImageRect; }
  const char* GetCaption() const { return mCaption.Get(); }

private:
  IRECT mCaptionRect;
  IRECT mImageRect;
  WDL_String mCaption;
  bool mShowParamLabel;
  // False for a placement outside the six: no caption is ever drawn then.
  bool mHasCaptionPlacement = false;
};
