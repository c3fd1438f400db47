// Built with ThreadSanitizer: the audio thread sets parameters as host automation does (the value,
// then its controls), while the editor paints the knobs whose captions print those values. The
// values need no lock to be read whole; the sanitizer fails the test on any race.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "IGraphics.h"
#include "IKnobMultiControlText.h"
#include "IPlugBase.h"

namespace
{
constexpr int kParams = 3;

class AutomatedPlug : public IPlugBase
{
public:
  AutomatedPlug()
    : IPlugBase(IPlugConfig{kParams, "2-2", 1, "Test", "", "Test", 0x010000, 1, 2, 0, false, false, false, 0})
  {
    GetParam(0)->InitDouble("Release", 1000., 10., 3000., 1., "ms");
    GetParam(1)->InitInt("Max Gain", 12, 0, 12, "dB");
    GetParam(2)->InitEnum("Automation", 0, 3);
    GetParam(2)->SetDisplayText(0, "Ignore");
    GetParam(2)->SetDisplayText(1, "Read");
    GetParam(2)->SetDisplayText(2, "Write");
  }
  void BeginInformHostOfParamChange(int) override {}
  void InformHostOfParamChange(int, double) override {}
  void EndInformHostOfParamChange(int) override {}
};

TEST(ParamDisplayTsanTest, CaptionsPaintWhileTheAudioThreadSetsTheirValues)
{
  AutomatedPlug plug;
  LICE_MemBitmap frames(64, 192);
  auto* editor = new IGraphics(&plug, 480, 520);
  IGraphics& graphics = *editor;
  const IText style(12, IColor(255, 220, 220, 220));
  IKnobMultiControlText* knobs[kParams];
  for (int p = 0; p < kParams; ++p)
  {
    knobs[p] = new IKnobMultiControlText(&plug, 25 + 100 * p, 69, p, IBitmap(&frames, 64, 192, 3), style, true);
    graphics.AttachControl(knobs[p]);
  }
  plug.AttachGraphics(editor);
  graphics.PrepDraw();

  constexpr int kChanges = 4000;
  std::atomic<bool> done{false};
  std::thread audio([&] {
    for (int i = 0; i < kChanges; ++i)
    {
      const int p = i % kParams;
      const double normalized = (i % 7) / 6.;
      // As the VST3 process call applies a block's automation: under the plug-in's lock, which
      // the editor's painting does not take.
      WDL_MutexLock lock(plug.GetMutex());
      plug.GetParam(p)->SetFromNormalized(normalized);
      plug.GetGUI()->SetParameterFromPlug(p, normalized, true);
    }
    done.store(true);
  });

  int paints = 0;
  while (!done.load())
    if (graphics.OnTimer()) ++paints;
  audio.join();
  EXPECT_GT(paints, 0);

  // The last values are painted as they are.
  graphics.SetAllControlsDirty();
  graphics.OnTimer();
  char text[IParam::kMaxTextLen];
  plug.GetParam(2)->FormatCurrentDisplay(text);
  EXPECT_NE(std::strstr(knobs[2]->GetCaption(), text), nullptr) << knobs[2]->GetCaption();
}
} // namespace
