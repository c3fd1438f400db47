// The editor section of the plug-in's constructor: images, text styles, trace colours and the
// twenty-four controls in attach order.
#include <memory>

#include "EditorResources.h"
#include "IBitmapControls.h"
#include "IGraphics.h"
#include "IKnobControls.h"
#include "IKnobMultiControlText.h"
#include "IOscilloscopeControl.h"
#include "ITextControls.h"
#include "KalvixLevrider.h"
#include "KalvixLevriderIVolume.h"
#include "VersionCaption.h"
#if defined(_WIN32)
#include "IGraphicsWin.h"
#include "ModuleHandle.h"
#elif defined(KALVIX_FORMAT_VST3) || defined(KALVIX_FORMAT_AAX)
#include "EditorGraphics.h"
#endif

using namespace EditorResources;

namespace
{
// Every caption in this editor uses this 12-point, centred Arial style with the same two trailing
// colours; callers choose only the text colour.
IText CaptionStyle(const IColor& color)
{
  return IText(12, color, "Arial", IText::kStyleNormal, IText::kAlignCenter, 0, IText::kQualityDefault,
               IColor(255, 255, 255, 255), IColor(255, 0, 0, 0));
}
} // namespace

// Builds the editor in three stages: a platform graphics object, then its images and text styles,
// then the controls in attach order. The graphics reach the plug-in only at the last line.
void KalvixLevrider::BuildEditor()
{
  // Owned here until attached, so a failure while building it leaves nothing behind.
#if defined(_WIN32)
  // The images are resources of this plug-in's own module.
  auto windowsGraphics = std::make_unique<IGraphicsWin>(this, kEditorWidth, kEditorHeight, 0);
  // Set before the LoadIBitmap calls below, so that lookups by resource id search this module.
  windowsGraphics->SetHInstance(FrameworkModuleHandle());
  std::unique_ptr<IGraphics> graphics(std::move(windowsGraphics));
#elif defined(KALVIX_FORMAT_VST3) || defined(KALVIX_FORMAT_AAX)
  // The macOS editor, bound to the format's bundle identifier; the Linux bundles have the same layout.
  std::unique_ptr<IGraphics> graphics(CreateEditorGraphics(this, kEditorWidth, kEditorHeight, 0));
#else
  std::unique_ptr<IGraphics> graphics(MakeGraphics(this, kEditorWidth, kEditorHeight, 0));
#endif
  graphics->AttachBackground(kBackgroundId, kBackgroundPath);

  // Each image is loaded with its id, path and frame count from EditorResources; the knob strip
  // has 128 frames, the switch and button pictures 2 each.
  const IBitmap knob = graphics->LoadIBitmap(kKnobId, kKnobPath, kKnobFrames);
  const IBitmap toggle = graphics->LoadIBitmap(kSwitchId, kSwitchPath, kSwitchFrames);
  const IBitmap button = graphics->LoadIBitmap(kButtonId, kButtonPath, kButtonFrames);
  const IBitmap handle = graphics->LoadIBitmap(kFadeHandleId, kFadeHandlePath, kFadeHandleFrames);
  const IBitmap automation = graphics->LoadIBitmap(kAutomationSelectId, kAutomationSelectPath, kAutomationSelectFrames);
  const IBitmap gateKnob = graphics->LoadIBitmap(kGateKnobId, kGateKnobPath, kGateKnobFrames);

  const IText knobCaption = CaptionStyle(IColor(255, 220, 220, 220));
  const IText gateCaption = CaptionStyle(IColor(255, 128, 128, 128));
  const IText versionCaption = CaptionStyle(IColor(255, 200, 200, 200));
  const IColor levelTraceColor(200, 220, 220, 220);
  const IColor gainTraceColor(200, 239, 201, 16);

  // With the caption over the picture, the knob's click area is not enlarged, unlike the
  // placements outside it.
  constexpr int kOver = IKnobMultiControlText::kCaptionOver;
  // All ten captioned knobs share one picture and one caption style, show no parameter label and
  // use zero offset. The attached control is returned so that callers needing a handle can keep
  // it.
  auto captionedKnob = [&](int x, int y, int paramIdx) {
    return graphics->AttachControl(
      new IKnobMultiControlText(this, x, y, paramIdx, knob, knobCaption, false, kOver, 0));
  };

  // The knobs sit in rows at y 69, 237 and 388; the gain level and gain range knobs keep no
  // handle.
  mRefAttackControl = captionedKnob(25, 69, kRefAttack);
  mRefReleaseControl = captionedKnob(96, 69, kRefRelease);
  mHpfControl = captionedKnob(202, 69, kRefHpf);
  mLpfControl = captionedKnob(274, 69, kRefLpf);
  captionedKnob(381, 69, kGainLevel);
  mMainAttackControl = captionedKnob(25, 388, kMainAttack);
  mMainReleaseControl = captionedKnob(96, 388, kMainRelease);
  mMinGainControl = captionedKnob(25, 237, kMinGain);
  mMaxGainControl = captionedKnob(96, 237, kMaxGain);
  captionedKnob(169, 237, kGainRange);

  // Reference source and peak/RMS use the two-frame switch picture; the other five switches use
  // the two-frame button.
  mRefSourceControl = graphics->AttachControl(new ISwitchControl(this, 162, 15, kRefSource, toggle));
  mPeakRmsControl = graphics->AttachControl(new ISwitchControl(this, 162, 178, kPeakRms, toggle));
  mRefLinkControl = graphics->AttachControl(new ISwitchControl(this, 82, 134, kRefLink, button));
  mReverseControl = graphics->AttachControl(new ISwitchControl(this, 320, 178, kReverse, button));
  graphics->AttachControl(new ISwitchControl(this, 417, 178, kClassic, button));
  mMinMaxLinkControl = graphics->AttachControl(new ISwitchControl(this, 82, 303, kMinMaxLink, button));
  mMainLinkControl = graphics->AttachControl(new ISwitchControl(this, 82, 455, kMainLink, button));
  graphics->AttachControl(new ISwitchFramesControl(this, 256, 240, kAutomation, automation, true));

  // Both traces share this rectangle, 217 pixels wide and 124 high, so they overlay. Each keeps at
  // most 217 values, since its history is capped at the rectangle's width.
  const IRECT traceRect(240, 328, 457, 452);
  mLevelTraceControl = graphics->AttachControl(new IOscilloscopeControl(this, traceRect, levelTraceColor));
  mGainTraceControl = graphics->AttachControl(new IOscilloscopeControl(this, traceRect, gainTraceColor));
  mFaderControl = graphics->AttachControl(new KalvixLevriderIVolume(this, 194, 312, 158, -1, handle, kVertical, false));

  // The caption and the gate knob both control kGateLevel: the caption shows its value as text,
  // and the knob uses the 120-frame gate picture.
  graphics->AttachControl(new ICaptionControl(this, IRECT(305, 21, 343, 33), kGateLevel, gateCaption, true));
  graphics->AttachControl(new IKnobMultiControl(this, 353, 11, kGateLevel, gateKnob, kVertical, 4.0));
  graphics->AttachControl(new ITextControl(this, IRECT(381, 494, 464, 506), versionCaption,
                                           VersionCaption(PluginIdentity::kThisBuild.vendorVersion).c_str()));

  // release hands the graphics to the plug-in, so the unique_ptr no longer deletes them.
  AttachGraphics(graphics.release());
}
