#pragma once
// A small editor for the value prompt of a window: on a plain background, the caption of an enum
// parameter (its prompt is a list of texts) and of a double parameter (an edit box). The host's
// begin, value and end calls are recorded per parameter as 'B', 'I' and 'E'.
#include <string>
#include <vector>

#include "IBitmap.h"
#include "IBitmapControls.h"
#include "IGraphics.h"
#include "IPlugBase.h"
#include "ITextControls.h"
#include "lice.h"

class PromptPlug : public IPlugBase
{
public:
  enum { kMode = 0, kTime = 1, kNumParams = 2 };
  static constexpr int kW = 200, kH = 120;
  static inline const IRECT kModeCaption{10, 10, 90, 30};
  static inline const IRECT kTimeCaption{110, 10, 190, 30};
  static constexpr LICE_pixel kBackground = LICE_RGBA(60, 60, 60, 255);

  // graphics: the editor to build on, of kW x kH (owned from the call on); a plain one by default.
  explicit PromptPlug(IGraphics* graphics = nullptr)
    : IPlugBase(IPlugConfig{kNumParams, "2-2", 1, "Test", "", "Test", 0x010000, 1, 2, 0, false, false, false, 0})
  {
    GetParam(kMode)->InitEnum("Mode", 0, 3);
    GetParam(kMode)->SetDisplayText(0, "Ignore");
    GetParam(kMode)->SetDisplayText(1, "Read");
    GetParam(kMode)->SetDisplayText(2, "Write");
    GetParam(kTime)->InitDouble("Time", 500., 10., 3000., 1., "ms");

    mBackground.resize(kW, kH);
    LICE_Clear(&mBackground, kBackground);
    if (!graphics) graphics = new IGraphics(this, kW, kH);
    graphics->AttachControl(new IBitmapControl(this, 0, 0, IBitmap(&mBackground, kW, kH),
                                               IChannelBlend(IChannelBlend::kBlendClobber)));
    const IText text(12, IColor(255, 220, 220, 220));
    graphics->AttachControl(new ICaptionControl(this, kModeCaption, kMode, text, false));
    graphics->AttachControl(new ICaptionControl(this, kTimeCaption, kTime, text, false));
    AttachGraphics(graphics);
  }

  void BeginInformHostOfParamChange(int paramIdx) override { Record('B', paramIdx); }
  void InformHostOfParamChange(int paramIdx, double /*value*/) override { Record('I', paramIdx); }
  void EndInformHostOfParamChange(int paramIdx) override { Record('E', paramIdx); }

  std::string Kinds(int paramIdx) const { return mKinds[static_cast<size_t>(paramIdx)]; }

private:
  void Record(char kind, int paramIdx) { mKinds[static_cast<size_t>(paramIdx)] += kind; }

  LICE_MemBitmap mBackground;
  std::vector<std::string> mKinds = std::vector<std::string>(kNumParams);
};
