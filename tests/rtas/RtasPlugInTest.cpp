// The plug-in in its RTAS process, in this process: identity, the effect's initialisation, and
// what the plug-in tells the host about its controls (edits, gestures, the gain fader in Write
// mode).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CEffectGroup.h"
#include "EditorResources.h"
#include "IBitmap.h"
#include "IGraphics.h"
#include "IPlugProcessRTAS.h"
#include "ITextControls.h"
#include "KalvixLevrider.h"
#include "PlugInMain.h"
#include "RtasHost.h"
#include "TestAccess.h"

using namespace RtasTestHost;

namespace
{
// The editor's images as a module holds them: in this program they are read from the source
// tree into the module-wide list before the first editor asks for them, so that the editor has
// every control.
void LoadEditorImages()
{
  using namespace EditorResources;
  const struct
  {
    int id;
    const char* path;
  } images[] = {{kBackgroundId, kBackgroundPath}, {kKnobId, kKnobPath},
                {kButtonId, kButtonPath},         {kFadeHandleId, kFadeHandlePath},
                {kSwitchId, kSwitchPath},         {kAutomationSelectId, kAutomationSelectPath},
                {kGateKnobId, kGateKnobPath}};
  for (const auto& image : images)
  {
    const LICE_MemBitmap* loaded = LoadImageResource(
      image.id, image.path,
      [](void*, int, const char* path, LICE_MemBitmap* out) {
        const std::string file(path);
        return LICE_LoadPNG((std::string(KALVIX_TEST_IMAGE_DIR) + file.substr(file.find_last_of('/'))).c_str(), out);
      },
      nullptr);
    ASSERT_NE(loaded, nullptr) << image.path;
  }
}

class RtasPlugInTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    LoadEditorImages();
    ASSERT_EQ(WinPlugInOpen(kRtasOpenKey), kRtasNoError);
    instance = std::make_unique<Instance>(RtasModule::Group()->EffectType(1), 48000.);
    ASSERT_TRUE(instance->Ok());
    auto* process = dynamic_cast<IPlugProcessRTAS*>(instance->process);
    ASSERT_NE(process, nullptr);
    plug = static_cast<KalvixLevrider*>(process->GetPlug());
  }
  void TearDown() override
  {
    instance.reset();
    WinPlugInClose();
  }
  std::vector<HostControls::Event>& Events() { return instance->host.events; }

  std::unique_ptr<Instance> instance;
  KalvixLevrider* plug = nullptr;
};
} // namespace

TEST_F(RtasPlugInTest, TheRtasIdentity)
{
  EXPECT_EQ(plug->GetEffectVersion(), 0x010202);
  EXPECT_EQ(plug->GetHost(), kHostProTools);
  EXPECT_EQ(plug->NInChannels(), 3);
  EXPECT_EQ(plug->NOutChannels(), 2);
  EXPECT_EQ(plug->NSidechainChannels(), 1);
  ASSERT_NE(plug->GetGUI(), nullptr);
  auto* caption = dynamic_cast<ITextControl*>(plug->GetGUI()->GetControl(24));
  ASSERT_NE(caption, nullptr);
  EXPECT_STREQ(caption->GetTextString(), "v1.2.2");
}

TEST_F(RtasPlugInTest, InitialisationSetsTheRateAndResetsOnce)
{
  KalvixLevriderTestAccess access(*plug);
  EXPECT_EQ(plug->GetSampleRate(), 48000.);
  EXPECT_EQ(access.HistoryLength(), 4800.);
  EXPECT_EQ(access.GainHistory().mSize, 4800);
  EXPECT_EQ(access.LevelHistory().mSize, 4800);
}

TEST_F(RtasPlugInTest, EditsReachTheHostAsControlChanges)
{
  const RtasControl* maxGain = instance->process->Control(8 + 2);
  plug->SetParameterFromGUI(8, 0.5); // "Max Gain" 6 dB
  ASSERT_EQ(Events().size(), 1u);
  EXPECT_EQ(Events()[0].what, 'c');
  EXPECT_EQ(Events()[0].control, 10);
  EXPECT_EQ(Events()[0].value, maxGain->ConvertDiscreteToControl(6));
  EXPECT_EQ(maxGain->Value(), Events()[0].value);

  // A gesture: touch, value, release of the parameter's control.
  Events().clear();
  plug->GetParam(1)->SetValue(250.);
  plug->BeginInformHostOfParamChange(1);
  plug->InformHostOfParamChange(1, plug->GetParam(1)->GetNormalized());
  plug->EndInformHostOfParamChange(1);
  ASSERT_EQ(Events().size(), 3u);
  EXPECT_EQ(Events()[0].what, 't');
  EXPECT_EQ(Events()[1].what, 'c');
  EXPECT_EQ(Events()[2].what, 'r');
  for (const auto& event : Events()) EXPECT_EQ(event.control, 3);
  EXPECT_NEAR(instance->process->Control(3)->ConvertControlToContinuous(Events()[1].value), 250., 1e-6);

  // Indices without a control tell the host nothing.
  Events().clear();
  plug->InformHostOfParamChange(20, 0.);
  plug->InformHostOfParamChange(-1, 0.);
  EXPECT_TRUE(Events().empty());
}

TEST_F(RtasPlugInTest, InWriteModeTheGainFaderWritesGainToTheHostWhenPainted)
{
  // Pro Tools gets "Gain" (control 20) from the editor's paints, never from the audio thread.
  struct Case
  {
    int mode;
    bool writes;
  };
  for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}})
  {
    SCOPED_TRACE(c.mode);
    ASSERT_EQ(instance->SetControl(13 + 2, c.mode), kRtasNoError);
    Events().clear();
    plug->GetGUI()->DrawAll();
    int gainWrites = 0;
    for (const auto& event : Events()) gainWrites += event.what == 'c' && event.control == 20;
    EXPECT_EQ(gainWrites, c.writes ? 1 : 0);
  }
}
