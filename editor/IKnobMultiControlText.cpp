/*
 * Places a knob's value caption relative to its picture once, at construction. On each paint it
 * draws the frame for the current value, then the parameter's display text in that box. A press
 * inside the caption opens the value prompt; any other press acts as a drag of zero distance.
 */
#include "IKnobMultiControlText.h"

#include "IBitmapControls.h"
#include "IGraphics.h"
#include "IParam.h"

IKnobMultiControlText::IKnobMultiControlText(IPlugBase* plug, int x, int y, int paramIdx, const IBitmap& bitmap,
                                             const IText& text, bool showParamLabel, int placement, int offset)
  : IKnobMultiControl(plug, x, y, paramIdx, bitmap, kVertical, 4.0), mShowParamLabel(showParamLabel)
{
  mText = text;
  mDisablePrompt = false;
  // The picture rectangle is one frame high, since the bitmap stacks its frames.
  mImageRect = IRECT(x, y, x + bitmap.W, y + bitmap.FrameHeight());

  const int L = mImageRect.L, T = mImageRect.T, R = mImageRect.R, B = mImageRect.B;
  const int size = text.mSize;
  const int box = size + 4;
  // Example with a 12-point caption (box 16) on a picture 48 pixels high at T = 69 and offset 0:
  // centredTop = 69 + 24 - 8 + 0 + 2 = 87, so the caption spans rows 87 to 103.
  const int centredTop = T + (B - T) / 2 - box / 2 + offset + 2;

  mHasCaptionPlacement = true;
  switch (placement)
  {
    // The placements outside the picture stretch mTargetRECT over the caption so that clicks on it
    // reach this control; kCaptionOver needs no stretching.
    case kCaptionBelow:
      mCaptionRect = IRECT(L, B + offset + 4, R, B + offset + size + 8);
      mTargetRECT.B = mCaptionRect.B;
      break;
    case kCaptionAbove:
      mCaptionRect = IRECT(L, T - size - 8, R, T);
      mTargetRECT.T = mCaptionRect.T;
      break;
    case kCaptionOver:
      mCaptionRect = IRECT(L, centredTop, R, centredTop + size + 4);
      break;
    case kCaptionLeft:
      mCaptionRect = IRECT(L - (R - L), centredTop, L, centredTop + size + 4);
      mTargetRECT.L = mCaptionRect.L;
      break;
    case kCaptionRight:
      // The right edge counts from the picture's left edge.
      mCaptionRect = IRECT(R + 2, centredTop, L + 6 * size + 2, centredTop + size + 4);
      mTargetRECT.R = mCaptionRect.R;
      break;
    case kCaptionLowerRight:
      mCaptionRect = IRECT(R - 4, B - size - 4, L + 6 * size - 4, B);
      mTargetRECT.R = mCaptionRect.R;
      break;
    default:
      mHasCaptionPlacement = false;
      break;
  }
}

IKnobMultiControlText::~IKnobMultiControlText() = default;

bool IKnobMultiControlText::DrawWithCaption(IGraphics* graphics)
{
  graphics->DrawBitmap(mBitmap, mRECT, FrameForValue(GetValue(), mBitmap.N), &mBlend);

  const IParam* param = GetParam();
  if (!param || !mHasCaptionPlacement) return true;
  char display[IParam::kMaxTextLen * 2] = {};
  param->FormatCurrentDisplay(display, true);
  mCaption.Set(display);
  if (mShowParamLabel)
  {
    mCaption.Append(" ");
    mCaption.Append(param->GetLabel());
  }
  // An empty display text shows no caption and keeps the last box.
  if (!display[0]) return true;

  graphics->DrawIText(mText, mCaption.Get(), &mCaptionRect, true);
  return graphics->DrawIText(mText, mCaption.Get(), &mCaptionRect);
}

void IKnobMultiControlText::HandleMouseDown(int x, int y, const IMouseMod& mod)
{
  if (!mCaptionRect.Empty() && mCaptionRect.Contains(x, y))
  {
    // With no parameter, or with the prompt disabled, a press on the caption does nothing at all,
    // not even moving the knob.
    if (mParamIdx < 0 || mDisablePrompt) return;
    if (IGraphics* graphics = GetGUI()) graphics->PromptUserInput(this, GetParam(), &mCaptionRect);
    SetRedrawOnceMore();
    return;
  }
  // A plain click on the knob: a drag of no distance, which still sends the value once.
  OnMouseDrag(x, y, 0, 0, mod);
}
