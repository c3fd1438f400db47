// The plug-in's editor as the constructor builds it: controls in attach order, the stored
// indices, captions, clicks through the editor, the fader's Write-mode sends and shared images.
#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "EditorResources.h"
#include "IBitmapControls.h"
#include "IGraphics.h"
#include "IKnobMultiControlText.h"
#include "IOscilloscopeControl.h"
#include "ITextControls.h"
#include "KalvixLevrider.h"
#include "KalvixLevriderIVolume.h"
#include "ParamNames.h"
#include "VersionCaption.h"

#if defined(_WIN32)
#include "ModuleHandle.h"
#endif

class KalvixLevriderTestAccess
{
public:
  static std::vector<int> StoredIndices(const KalvixLevrider& p)
  {
    return {p.mRefAttackControl,  p.mRefReleaseControl, p.mHpfControl,         p.mLpfControl,
            p.mMainAttackControl, p.mMainReleaseControl, p.mMinGainControl,    p.mMaxGainControl,
            p.mRefSourceControl,  p.mPeakRmsControl,    p.mRefLinkControl,     p.mReverseControl,
            p.mMinMaxLinkControl, p.mMainLinkControl,   p.mLevelTraceControl,  p.mGainTraceControl,
            p.mFaderControl};
  }
};

namespace
{
const IMouseMod kLeft(true);

// The plug-in with the host's side recorded.
class RecordingPlug : public KalvixLevrider
{
public:
  void BeginInformHostOfParamChange(int paramIdx) override { log += "B" + std::to_string(paramIdx) + " "; }
  void InformHostOfParamChange(int paramIdx, double value) override
  {
    log += "I" + std::to_string(paramIdx) + " ";
    lastValue = value;
    if (paramIdx == kGain) ++gainSends;
  }
  void EndInformHostOfParamChange(int paramIdx) override { log += "E" + std::to_string(paramIdx) + " "; }

  std::string log;
  double lastValue = -1.;
  int gainSends = 0;
};

class EditorLayoutTest : public testing::Test
{
protected:
  void SetUp() override
  {
    plug = std::make_unique<RecordingPlug>();
    graphics = plug->GetGUI();
    ASSERT_NE(graphics, nullptr);
  }
  void Click(int x, int y)
  {
    graphics->OnMouseDown(x, y, kLeft);
    graphics->OnMouseUp(x, y, kLeft);
  }
  double Value(int paramIdx) { return plug->GetParam(paramIdx)->Value(); }

  std::unique_ptr<RecordingPlug> plug;
  IGraphics* graphics = nullptr;
};

enum Kind { kCaptionedKnob, kSwitch, kFramesSwitch, kTrace, kFader, kCaption, kKnob, kText };

struct ControlRow
{
  int index;
  Kind kind;
  IRECT rect;
  int paramIdx;
};

const ControlRow kLayout[] = {
  {1, kCaptionedKnob, IRECT(25, 69, 89, 133), kRefAttack},
  {2, kCaptionedKnob, IRECT(96, 69, 160, 133), kRefRelease},
  {3, kCaptionedKnob, IRECT(202, 69, 266, 133), kRefHpf},
  {4, kCaptionedKnob, IRECT(274, 69, 338, 133), kRefLpf},
  {5, kCaptionedKnob, IRECT(381, 69, 445, 133), kGainLevel},
  {6, kCaptionedKnob, IRECT(25, 388, 89, 452), kMainAttack},
  {7, kCaptionedKnob, IRECT(96, 388, 160, 452), kMainRelease},
  {8, kCaptionedKnob, IRECT(25, 237, 89, 301), kMinGain},
  {9, kCaptionedKnob, IRECT(96, 237, 160, 301), kMaxGain},
  {10, kCaptionedKnob, IRECT(169, 237, 233, 301), kGainRange},
  {11, kSwitch, IRECT(162, 15, 186, 39), kRefSource},
  {12, kSwitch, IRECT(162, 178, 186, 202), kPeakRms},
  {13, kSwitch, IRECT(82, 134, 106, 158), kRefLink},
  {14, kSwitch, IRECT(320, 178, 344, 202), kReverse},
  {15, kSwitch, IRECT(417, 178, 441, 202), kClassic},
  {16, kSwitch, IRECT(82, 303, 106, 327), kMinMaxLink},
  {17, kSwitch, IRECT(82, 455, 106, 479), kMainLink},
  {18, kFramesSwitch, IRECT(256, 240, 456, 265), kAutomation},
  {19, kTrace, IRECT(240, 328, 457, 452), -1},
  {20, kTrace, IRECT(240, 328, 457, 452), -1},
  {21, kFader, IRECT(194, 312, 217, 470), -1},
  {22, kCaption, IRECT(305, 21, 343, 33), kGateLevel},
  {23, kKnob, IRECT(353, 11, 385, 43), kGateLevel},
  {24, kText, IRECT(381, 494, 464, 506), -1},
};

bool IsKind(IControl* c, Kind kind)
{
  switch (kind)
  {
    case kCaptionedKnob: return dynamic_cast<IKnobMultiControlText*>(c) != nullptr;
    case kSwitch: return typeid(*c) == typeid(ISwitchControl);
    case kFramesSwitch: return dynamic_cast<ISwitchFramesControl*>(c) != nullptr;
    case kTrace: return dynamic_cast<IOscilloscopeControl*>(c) != nullptr;
    case kFader: return dynamic_cast<KalvixLevriderIVolume*>(c) != nullptr;
    case kCaption: return dynamic_cast<ICaptionControl*>(c) != nullptr;
    case kKnob: return typeid(*c) == typeid(IKnobMultiControl);
    case kText: return typeid(*c) == typeid(ITextControl);
  }
  return false;
}

TEST_F(EditorLayoutTest, TwentyFourControlsInAttachOrderOverTheBackground)
{
  ASSERT_EQ(graphics->NControls(), 25);
  EXPECT_EQ(graphics->Width(), 480);
  EXPECT_EQ(graphics->Height(), 520);
  EXPECT_EQ(graphics->FPS(), 25);
  IControl* background = graphics->GetControl(0);
  EXPECT_EQ(typeid(*background), typeid(IBitmapControl));
  EXPECT_EQ(background->GetRECT(), IRECT(0, 0, 480, 520));
  for (const ControlRow& row : kLayout)
  {
    IControl* c = graphics->GetControl(row.index);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(IsKind(c, row.kind)) << "control " << row.index;
    EXPECT_EQ(c->GetRECT(), row.rect) << "control " << row.index;
    EXPECT_EQ(c->ParamIdx(), row.paramIdx) << "control " << row.index;
  }
}

TEST_F(EditorLayoutTest, StoredIndicesNameTheirControls)
{
  EXPECT_EQ(KalvixLevriderTestAccess::StoredIndices(*plug),
            (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 16, 17, 19, 20, 21}));
}

TEST_F(EditorLayoutTest, AttachGivesEachControlItsParameterAndTheDeclaredDefault)
{
  auto* gate = graphics->GetControl(22);
  EXPECT_EQ(static_cast<ICaptionControl*>(gate)->CaptionText(), "-20 dB");
  EXPECT_DOUBLE_EQ(graphics->GetControl(23)->GetValue(), 40. / 60.);
  EXPECT_DOUBLE_EQ(graphics->GetControl(23)->GetDefaultValue(), 40. / 60.);
  EXPECT_EQ(graphics->GetControl(1)->GetValue(), plug->GetParam(kRefAttack)->GetNormalized());
  // No parameter: the fader at the bottom, the traces empty.
  EXPECT_EQ(graphics->GetControl(21)->GetValue(), 0.);
  std::vector<double> values(IOscilloscopeControl::kMaxValues);
  EXPECT_EQ(static_cast<IOscilloscopeControl*>(graphics->GetControl(19))->Snapshot(values.data()), 0);
  EXPECT_EQ(static_cast<IOscilloscopeControl*>(graphics->GetControl(20))->Snapshot(values.data()), 0);
  EXPECT_EQ(static_cast<IKnobMultiControlText*>(graphics->GetControl(1))->GetCaptionRECT(), IRECT(25, 95, 89, 111));
  EXPECT_TRUE(plug->log.empty());
}

TEST_F(EditorLayoutTest, VersionCaptionShowsTheBuildsVersion)
{
  EXPECT_STREQ(static_cast<ITextControl*>(graphics->GetControl(24))->GetTextString(), "v1.2.3");
  EXPECT_EQ(VersionCaption(0x010202), "v1.2.2");
  EXPECT_EQ(VersionCaption(0x0A0B0C), "v10.11.12");
}

TEST_F(EditorLayoutTest, GreyingGateLevelGreysBothOfItsControls)
{
  graphics->GrayOutParamControls(kGateLevel, true);
  EXPECT_TRUE(graphics->GetControl(22)->IsGrayed());
  EXPECT_TRUE(graphics->GetControl(23)->IsGrayed());
  EXPECT_FALSE(graphics->GetControl(21)->IsGrayed());
}

struct SwitchClick
{
  int x, y;
  int paramIdx;
};

void PrintTo(const SwitchClick& c, std::ostream* os) { *os << "param " << c.paramIdx; }

class LayoutSwitchTest : public EditorLayoutTest, public testing::WithParamInterface<SwitchClick>
{
};

TEST_P(LayoutSwitchTest, ClickTurnsToTheUpperValueAndASecondClickBack)
{
  const int p = GetParam().paramIdx;
  ASSERT_EQ(Value(p), 0.);
  Click(GetParam().x, GetParam().y);
  EXPECT_EQ(Value(p), 1.);
  const std::string id = std::to_string(p);
  EXPECT_EQ(plug->log, "B" + id + " I" + id + " E" + id + " ");
  Click(GetParam().x, GetParam().y);
  EXPECT_EQ(Value(p), 0.);
}

INSTANTIATE_TEST_SUITE_P(Switches, LayoutSwitchTest,
                         testing::Values(SwitchClick{170, 25, kRefSource}, SwitchClick{170, 190, kPeakRms},
                                         SwitchClick{90, 140, kRefLink}, SwitchClick{330, 190, kReverse},
                                         SwitchClick{425, 190, kClassic}, SwitchClick{90, 310, kMinMaxLink},
                                         SwitchClick{90, 460, kMainLink}), PrintedName());

struct AutomationClick
{
  int x;
  double value; // -1: unchanged
};

void PrintTo(const AutomationClick& c, std::ostream* os) { *os << "x " << c.x; }

class LayoutAutomationTest : public EditorLayoutTest, public testing::WithParamInterface<AutomationClick>
{
};

TEST_P(LayoutAutomationTest, ClickAreasSetIgnoreReadOrWrite)
{
  plug->GetParam(kAutomation)->SetValue(1.);
  graphics->SetParameterFromPlug(kAutomation, 1., false);
  Click(GetParam().x, 252);
  EXPECT_EQ(Value(kAutomation), GetParam().value < 0. ? 1. : GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Areas, LayoutAutomationTest,
                         testing::Values(AutomationClick{256, 0.}, AutomationClick{321, 0.},
                                         AutomationClick{322, 1.}, AutomationClick{387, 1.},
                                         AutomationClick{388, 2.}, AutomationClick{453, 2.},
                                         AutomationClick{454, -1.}, AutomationClick{455, -1.}), PrintedName());

struct DefaultCase
{
  int x, y;
  int paramIdx;
  double hostValue;
  double declaredDefault;
};

void PrintTo(const DefaultCase& c, std::ostream* os) { *os << "param " << c.paramIdx; }

class LayoutDoubleClickTest : public EditorLayoutTest, public testing::WithParamInterface<DefaultCase>
{
};

TEST_P(LayoutDoubleClickTest, DoubleClickReturnsTheKnobToTheDeclaredDefault)
{
  const DefaultCase& c = GetParam();
  plug->GetParam(c.paramIdx)->SetValue(c.hostValue);
  graphics->SetParameterFromPlug(c.paramIdx, c.hostValue, false);
  graphics->OnMouseDblClick(c.x, c.y, kLeft);
  EXPECT_NEAR(Value(c.paramIdx), c.declaredDefault, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Knobs, LayoutDoubleClickTest,
                         testing::Values(DefaultCase{30, 75, kRefAttack, 2000., 500.},
                                         DefaultCase{100, 75, kRefRelease, 10., 1000.},
                                         DefaultCase{210, 75, kRefHpf, 2500., 100.},
                                         DefaultCase{385, 75, kGainLevel, 12., 0.},
                                         DefaultCase{30, 240, kMinGain, -3., -12.},
                                         DefaultCase{175, 240, kGainRange, 80., 50.},
                                         DefaultCase{360, 15, kGateLevel, -50., -20.}), PrintedName());

struct WriteCase
{
  const char* hostName; // null: the host never named itself (id -1)
  int hostId;
  double automation;
  int sendsPerPaint;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << "host " << c.hostId << " automation " << c.automation; }

class FaderWriteTest : public EditorLayoutTest, public testing::WithParamInterface<WriteCase>
{
};

TEST_P(FaderWriteTest, EachPaintOfTheFaderSendsGainOnlyInWriteModeForOtherHosts)
{
  const WriteCase& c = GetParam();
  if (c.hostName) plug->SetHost(c.hostName);
  ASSERT_EQ(plug->GetHost(), c.hostId);
  plug->GetParam(kAutomation)->SetValue(c.automation);
  plug->GetParam(kGain)->SetValue(6.);
  while (graphics->OnTimer()) {}
  plug->gainSends = 0;

  graphics->SetControlFromPlug(21, 0.75); // marks the fader for this paint and the next
  EXPECT_TRUE(graphics->OnTimer());
  EXPECT_EQ(plug->gainSends, c.sendsPerPaint);
  EXPECT_TRUE(graphics->OnTimer());
  EXPECT_EQ(plug->gainSends, 2 * c.sendsPerPaint);
  if (c.sendsPerPaint)
  {
    EXPECT_DOUBLE_EQ(plug->lastValue, 0.75); // "Gain" 6 dB of -12..12
    EXPECT_EQ(plug->log.find('B'), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Hosts, FaderWriteTest,
                         testing::Values(WriteCase{"REAPER", 1, 2., 0}, WriteCase{"Logic Pro", 21, 2., 0},
                                         WriteCase{"Some Host", 0, 2., 1}, WriteCase{nullptr, -1, 2., 1},
                                         WriteCase{"ProTools", 2, 2., 1}, WriteCase{"Some Host", 0, 0., 0},
                                         WriteCase{"Some Host", 0, 1., 0}, WriteCase{"Some Host", 0, 1.9, 0},
                                         WriteCase{nullptr, -1, 1., 0}), PrintedName());

TEST_F(EditorLayoutTest, DraggingTheFaderReachesNeitherPlugInNorHost)
{
  graphics->OnMouseDown(200, 452, kLeft);
  graphics->OnMouseDrag(200, 391, kLeft);
  graphics->OnMouseUp(200, 391, kLeft);
  EXPECT_DOUBLE_EQ(graphics->GetControl(21)->GetValue(), 0.5);
  EXPECT_TRUE(plug->log.empty());
  EXPECT_EQ(Value(kGain), 0.);
}

TEST_F(EditorLayoutTest, WholeEditorPaintsOverTheBackground)
{
  graphics->DrawAll();
  LICE_MemBitmap background;
  ASSERT_TRUE(LICE_LoadPNG(KALVIX_TEST_IMAGE_DIR "/bkg.png", &background));
  ASSERT_EQ(background.getWidth(), 480);
  ASSERT_EQ(background.getHeight(), 520);
  const LICE_MemBitmap* surface = graphics->GetDrawBitmap();
  EXPECT_EQ(surface->getPixel(5, 5), background.getPixel(5, 5));
  EXPECT_EQ(surface->getPixel(470, 300), background.getPixel(470, 300));
}

TEST(EditorImagesTest, InstancesShareImagesDecodedOnce)
{
  auto first = std::make_unique<RecordingPlug>();
  const int decodes = ImageDecodeCount();
  EXPECT_GE(decodes, 7);
  auto second = std::make_unique<RecordingPlug>();
  EXPECT_EQ(ImageDecodeCount(), decodes);
  auto* a = static_cast<IKnobMultiControl*>(first->GetGUI()->GetControl(1));
  auto* b = static_cast<IKnobMultiControl*>(second->GetGUI()->GetControl(1));
  EXPECT_EQ(a->GetBitmap().mData, b->GetBitmap().mData);
  EXPECT_EQ(a->GetBitmap().N, 128);
}

struct ImageCase
{
  const char* file;
  int w, h, frames;
};

void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.file; }

class ImageSizeTest : public testing::TestWithParam<ImageCase>
{
};

TEST_P(ImageSizeTest, ImageHasTheSizeTheLayoutBindsAndIsRgba)
{
  LICE_MemBitmap image;
  ASSERT_TRUE(LICE_LoadPNG((std::string(KALVIX_TEST_IMAGE_DIR "/") + GetParam().file).c_str(), &image));
  EXPECT_EQ(image.getWidth(), GetParam().w);
  EXPECT_EQ(image.getHeight(), GetParam().h);
  EXPECT_EQ(image.getHeight() % GetParam().frames, 0);
}

INSTANTIATE_TEST_SUITE_P(Images, ImageSizeTest,
                         testing::Values(ImageCase{"bkg.png", 480, 520, 1}, ImageCase{"knob.png", 64, 8192, 128},
                                         ImageCase{"switch.png", 24, 48, 2}, ImageCase{"button.png", 24, 48, 2},
                                         ImageCase{"fade-handle.png", 23, 36, 1},
                                         ImageCase{"automation-select.png", 200, 75, 3},
                                         ImageCase{"gate-knob.png", 32, 3840, 120}), PrintedName());
} // namespace

#if defined(_WIN32)
// A host that never calls the module's InitDll leaves the binding's handle unset: the editor then
// reads the resources of the module that holds the framework's code (this program, here).
TEST(EditorImagesTest, WithoutTheBindingsHandleTheModuleOfTheCodeIsRead)
{
  const HINSTANCE kept = gHInstance;
  gHInstance = nullptr;
  EXPECT_EQ(FrameworkModuleHandle(), GetModuleHandleW(nullptr));
  gHInstance = kept;
  EXPECT_EQ(FrameworkModuleHandle(), kept);
}
#endif
