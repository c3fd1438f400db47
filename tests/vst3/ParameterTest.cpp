// The published parameters, host automation through process calls, the "Preset"
// parameter, units and programs, and the edits sent to the host.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "PluginHost.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"
#include "pluginterfaces/vst/ivstunits.h"

using namespace TestHost;

namespace
{
constexpr ParamID kBypass = 0x62706173; // 'bpas'
constexpr ParamID kPreset = 0x70727374; // 'prst'

struct Published
{
  ParamID id;
  const char* title;
  const char* units;
  bool list;
  int32 stepCount;
  double defaultPlain;
  double minPlain;
  double maxPlain;
};

const Published kTable[] = {
  {0, "Reference source", "", true, 1, 0, 0, 1},   {1, "Ref. Attack", "ms", false, 0, 500, 10, 3000},
  {2, "Ref. Release", "ms", false, 0, 1000, 10, 3000}, {3, "Ref. HPF", "Hz", false, 0, 100, 20, 3000},
  {4, "Ref. LPF", "Hz", false, 0, 20000, 3000, 20000}, {5, "Gain/Level", "dB", false, 0, 0, -30, 30},
  {6, "Main Attack", "ms", false, 0, 500, 10, 3000}, {7, "Main Release", "ms", false, 0, 1000, 10, 3000},
  {8, "Max Gain", "dB", false, 0, 12, 0, 12},        {9, "Min Gain", "dB", false, 0, -12, -12, 0},
  {10, "Gain Range", "%", false, 0, 50, 1, 100},     {11, "Reverse gain", "", true, 1, 0, 0, 1},
  {12, "Peak/RMS", "", true, 1, 0, 0, 1},            {13, "Automation", "", true, 2, 0, 0, 2},
  {14, "Ref. Att. Rel. Link", "", true, 1, 0, 0, 1}, {15, "Main Att. Rel. Link", "", true, 1, 0, 0, 1},
  {16, "Min Max Gain Link", "", true, 1, 0, 0, 1},   {17, "Classic", "", true, 1, 0, 0, 1},
  {18, "Gain", "dB", false, 0, 0, -12, 12},          {19, "Gate Level", "dB", false, 0, -20, -60, 0},
};

class ParameterTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(plug.Ok());
    ASSERT_EQ(plug.Prepare(44100., 512), kResultOk);
  }
  std::string Text(ParamID id, ParamValue normalized)
  {
    String128 text = {};
    EXPECT_EQ(plug.controller->getParamStringByValue(id, normalized, text), kResultOk);
    return ToAscii(text);
  }
  HostApplication host;
  Instance plug{&host};
};
} // namespace

TEST_F(ParameterTest, TwentyParametersThenBypassAndPreset)
{
  ASSERT_EQ(plug.controller->getParameterCount(), 22);
  for (int32 i = 0; i < 20; ++i)
  {
    const Published& p = kTable[i];
    SCOPED_TRACE(p.title);
    ParameterInfo info{};
    ASSERT_EQ(plug.controller->getParameterInfo(i, info), kResultOk);
    EXPECT_EQ(info.id, p.id);
    EXPECT_EQ(ToAscii(info.title), p.title);
    EXPECT_EQ(ToAscii(info.units), p.units);
    EXPECT_EQ(info.stepCount, p.stepCount);
    EXPECT_EQ(info.unitId, kRootUnitId);
    const int32 expectedFlags = ParameterInfo::kCanAutomate | (p.list ? ParameterInfo::kIsList : 0);
    EXPECT_EQ(info.flags, expectedFlags);
    EXPECT_NEAR(plug.controller->normalizedParamToPlain(p.id, info.defaultNormalizedValue), p.defaultPlain, 1e-9);
    EXPECT_NEAR(plug.controller->normalizedParamToPlain(p.id, 0.), p.minPlain, 1e-9);
    EXPECT_NEAR(plug.controller->normalizedParamToPlain(p.id, 1.), p.maxPlain, 1e-9);
    // Right after initialisation every value is its default.
    EXPECT_NEAR(plug.Plain(p.id), p.defaultPlain, 1e-9);
  }

  ParameterInfo bypass{};
  ASSERT_EQ(plug.controller->getParameterInfo(20, bypass), kResultOk);
  EXPECT_EQ(bypass.id, kBypass);
  EXPECT_EQ(ToAscii(bypass.title), "Bypass");
  EXPECT_EQ(bypass.stepCount, 1);
  EXPECT_TRUE(bypass.flags & ParameterInfo::kIsBypass);
  EXPECT_EQ(Text(kBypass, 0.), "off");
  EXPECT_EQ(Text(kBypass, 1.), "on");

  ParameterInfo preset{};
  ASSERT_EQ(plug.controller->getParameterInfo(21, preset), kResultOk);
  EXPECT_EQ(preset.id, kPreset);
  EXPECT_EQ(ToAscii(preset.title), "Preset");
  EXPECT_EQ(preset.stepCount, 1);
  EXPECT_EQ(preset.flags, ParameterInfo::kIsProgramChange);
  EXPECT_EQ(preset.unitId, kRootUnitId);
  EXPECT_EQ(plug.Get(kPreset), 0.);

  ParameterInfo none{};
  EXPECT_NE(plug.controller->getParameterInfo(22, none), kResultOk);
}

TEST_F(ParameterTest, DisplayTextsAndParsing)
{
  EXPECT_EQ(Text(13, 0.), "Ignore");
  EXPECT_EQ(Text(13, 0.5), "Read");
  EXPECT_EQ(Text(13, 1.), "Write");
  EXPECT_EQ(Text(0, 1.), "Internal");
  EXPECT_EQ(Text(12, 1.), "Peak");
  EXPECT_EQ(Text(11, 0.), "off");
  EXPECT_EQ(Text(18, plug.controller->plainParamToNormalized(18, -3.5)), "-3.5");
  EXPECT_EQ(Text(1, plug.controller->plainParamToNormalized(1, 500.)), "500");
  EXPECT_EQ(Text(3, 0.5), "765");

  TChar read[] = {'R', 'e', 'a', 'd', 0};
  ParamValue v = -1.;
  ASSERT_EQ(plug.controller->getParamValueByString(13, read, v), kResultOk);
  EXPECT_DOUBLE_EQ(v, 0.5);
  TChar number[] = {'2', '0', '0', '0', 0};
  ASSERT_EQ(plug.controller->getParamValueByString(2, number, v), kResultOk);
  EXPECT_NEAR(plug.controller->normalizedParamToPlain(2, v), 2000., 1e-9);
  TChar junk[] = {'x', 0};
  EXPECT_NE(plug.controller->getParamValueByString(2, junk, v), kResultOk);
}

// "Preset" reads its text as the other parameters read theirs: a finite number, limited to the
// parameter's range (0 to 1); anything else is refused and leaves the value alone.
struct PresetText
{
  const char* name;
  const char* text;
  bool accepted;
  double normalized;
};

class PresetTextTest : public ParameterTest, public ::testing::WithParamInterface<PresetText>
{
};

TEST_P(PresetTextTest, IsReadAsALimitedNumber)
{
  const PresetText& c = GetParam();
  String128 typed = {};
  for (int i = 0; c.text[i]; ++i) typed[i] = static_cast<TChar>(c.text[i]);
  ParamValue v = -7.;
  const tresult result = plug.controller->getParamValueByString(kPreset, typed, v);
  if (c.accepted)
  {
    ASSERT_EQ(result, kResultOk);
    EXPECT_EQ(v, c.normalized);
  }
  else
  {
    EXPECT_NE(result, kResultOk);
    EXPECT_EQ(v, -7.);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, PresetTextTest,
                         ::testing::Values(PresetText{"Zero", "0", true, 0.}, PresetText{"Half", "0.5", true, 0.5},
                                           PresetText{"One", "1", true, 1.}, PresetText{"Sixteen", "16", true, 1.},
                                           PresetText{"Negative", "-3", true, 0.}, PresetText{"NaN", "nan", false, 0.},
                                           PresetText{"Infinity", "inf", false, 0.},
                                           PresetText{"MinusInfinity", "-infinity", false, 0.},
                                           PresetText{"Huge", "1e400", false, 0.}, PresetText{"Empty", "", false, 0.},
                                           PresetText{"Word", "x", false, 0.}),
                         [](const testing::TestParamInfo<PresetText>& info) { return std::string(info.param.name); });

// The host shows the value a parameter holds, however it got there: from the host's own text
// entry, from a block's automation, or from a stored state.
struct HeldValue
{
  const char* name;
  ParamID id;
  double plain;
  const char* text;
};

class HeldValueTextTest : public ParameterTest, public ::testing::WithParamInterface<HeldValue>
{
};

TEST_P(HeldValueTextTest, ReadsBackAsItself)
{
  const HeldValue& c = GetParam();
  String128 typed = {};
  for (int i = 0; c.text[i]; ++i) typed[i] = static_cast<TChar>(c.text[i]);
  ParamValue entered = -1.;
  ASSERT_EQ(plug.controller->getParamValueByString(c.id, typed, entered), kResultOk);
  EXPECT_EQ(Text(c.id, entered), c.text) << "the position the text entry gave";
  ASSERT_EQ(plug.controller->setParamNormalized(c.id, entered), kResultOk);
  EXPECT_EQ(Text(c.id, plug.Get(c.id)), c.text) << "set by the host";

  ParameterChanges automation;
  automation.Add(c.id, plug.controller->plainParamToNormalized(c.id, c.plain));
  ASSERT_EQ(Flush(plug.processor, &automation), kResultOk);
  EXPECT_EQ(Text(c.id, plug.Get(c.id)), c.text) << "automated";

  std::vector<unsigned char> state = plug.SaveState();
  ASSERT_EQ(state.size(), 164u);
  std::memcpy(state.data() + 8 * c.id, &c.plain, 8);
  ASSERT_EQ(plug.LoadState(state), kResultOk);
  EXPECT_EQ(Text(c.id, plug.Get(c.id)), c.text) << "restored";
}

INSTANTIATE_TEST_SUITE_P(Values, HeldValueTextTest,
                         ::testing::Values(HeldValue{"HighPass100Hz", 3, 100., "100"},
                                           HeldValue{"RefAttack58ms", 1, 58., "58"},
                                           HeldValue{"GainRange28Percent", 10, 28., "28"},
                                           HeldValue{"GateMinus29dB", 19, -29., "-29"},
                                           HeldValue{"GainOneDecimal", 18, -3.5, "-3.5"},
                                           HeldValue{"AutomationRead", 13, 1., "Read"}),
                         [](const testing::TestParamInfo<HeldValue>& info) { return std::string(info.param.name); });

TEST_F(ParameterTest, EveryWholeHertzOfTheHighPassReadsBackAsItself)
{
  std::vector<unsigned char> state = plug.SaveState();
  ASSERT_EQ(state.size(), 164u);
  for (int hz = 20; hz <= 3000; ++hz)
  {
    const std::string expected = std::to_string(hz);
    const ParamValue position = plug.controller->plainParamToNormalized(3, hz);
    ASSERT_EQ(Text(3, position), expected) << "the position of " << hz << " Hz";
    const double plain = hz;
    std::memcpy(state.data() + 8 * 3, &plain, 8);
    ASSERT_EQ(plug.LoadState(state), kResultOk);
    ASSERT_EQ(Text(3, plug.Get(3)), expected) << "restored";
  }
}

// A position that is not the current value shows what setting it would give; the current value
// shows as it is, also off the step.
TEST_F(ParameterTest, OtherPositionsShowTheValueTheyWouldSet)
{
  ASSERT_EQ(plug.controller->setParamNormalized(3, 0.5), kResultOk);
  EXPECT_EQ(Text(3, 0.5), "765");
  EXPECT_EQ(Text(3, plug.controller->plainParamToNormalized(3, 100.)), "100");
  EXPECT_EQ(Text(11, 0.96), "on"); // holds 1 once set
  EXPECT_EQ(Text(11, 0.64), "off"); // holds 0.6

  std::vector<unsigned char> state = plug.SaveState();
  const double offStep = 100.7;
  std::memcpy(state.data() + 8 * 3, &offStep, 8);
  ASSERT_EQ(plug.LoadState(state), kResultOk);
  EXPECT_EQ(Text(3, plug.Get(3)), "100"); // as the editor shows it
  EXPECT_EQ(Text(3, plug.controller->plainParamToNormalized(3, 101.)), "101");
}

TEST_F(ParameterTest, BypassReadsBackWhatTheHostSetAndWhatTheProcessorApplied)
{
  ASSERT_EQ(plug.controller->setParamNormalized(kBypass, 1.), kResultOk);
  EXPECT_EQ(plug.Get(kBypass), 1.);
  // The stored flag is the processor's, which follows only with a block.
  EXPECT_EQ(plug.SaveState()[160], 0);

  ParameterChanges on;
  on.Add(kBypass, 1.);
  ASSERT_EQ(Flush(plug.processor, &on), kResultOk);
  EXPECT_EQ(plug.Get(kBypass), 1.);
  EXPECT_EQ(plug.SaveState()[160], 1);

  ASSERT_EQ(plug.controller->setParamNormalized(kBypass, 0.), kResultOk);
  EXPECT_EQ(plug.Get(kBypass), 0.);
  EXPECT_EQ(plug.SaveState()[160], 1);
  EXPECT_NE(plug.controller->setParamNormalized(kBypass, std::nan("")), kResultOk);
  EXPECT_EQ(plug.Get(kBypass), 0.);

  // A block that carries the flag wins over what the host set before it.
  ASSERT_EQ(Flush(plug.processor, &on), kResultOk);
  EXPECT_EQ(plug.Get(kBypass), 1.);
  ParameterChanges off;
  off.Add(kBypass, 0.);
  ASSERT_EQ(Flush(plug.processor, &off), kResultOk);
  EXPECT_EQ(plug.Get(kBypass), 0.);
  EXPECT_EQ(plug.SaveState()[160], 0);
}

TEST_F(ParameterTest, TheLastPointOfEachQueueIsApplied)
{
  // Automation written every 1, 50 and 100 samples over one 512-frame block.
  struct Case
  {
    ParamID id;
    int32 every;
  };
  for (const Case& c : {Case{5, 1}, Case{10, 50}, Case{19, 100}})
  {
    SCOPED_TRACE(c.id);
    ParameterChanges changes;
    double last = 0.;
    for (int32 offset = 0; offset < 512; offset += c.every)
    {
      last = (offset % 7) / 7.;
      changes.Add(c.id, last, offset);
    }
    Block<float> block(512, 2, 2, 2);
    ASSERT_EQ(ProcessBlock(plug.processor, block, &changes), kResultOk);
    // The value is quantised by the parameter's own step.
    EXPECT_NEAR(plug.Get(c.id), plug.controller->plainParamToNormalized(
                                  c.id, plug.controller->normalizedParamToPlain(c.id, last)), 0.02);
  }
}

TEST_F(ParameterTest, HostValuesOutsideTheUnitRangeAreLimited)
{
  ParameterChanges changes;
  changes.Add(1, 7.);
  changes.Add(2, -3.);
  changes.Add(3, std::nan(""));
  ASSERT_EQ(Flush(plug.processor, &changes), kResultOk);
  EXPECT_EQ(plug.Plain(1), 3000.);
  EXPECT_EQ(plug.Plain(2), 10.);
  EXPECT_NEAR(plug.Plain(3), 100., 1e-9); // NaN is ignored
}

TEST_F(ParameterTest, SetParamNormalizedStoresTheValue)
{
  EXPECT_EQ(plug.controller->setParamNormalized(13, 1.), kResultOk);
  EXPECT_EQ(plug.Get(13), 1.);
  EXPECT_NE(plug.controller->setParamNormalized(9999, 0.5), kResultOk);
}

TEST_F(ParameterTest, PresetChangeRestoresTheDefaults)
{
  ParameterChanges edits;
  edits.Add(1, 1.);
  edits.Add(13, 1.);
  edits.Add(17, 1.);
  ASSERT_EQ(Flush(plug.processor, &edits), kResultOk);
  ASSERT_EQ(plug.Plain(1), 3000.);

  ParameterChanges nonexistent;
  nonexistent.Add(kPreset, 1.);
  ASSERT_EQ(Flush(plug.processor, &nonexistent), kResultOk);
  EXPECT_EQ(plug.Plain(1), 3000.); // preset 1 does not exist

  ParameterChanges preset;
  preset.Add(kPreset, 0.3);
  ASSERT_EQ(Flush(plug.processor, &preset), kResultOk);
  for (const Published& p : kTable) EXPECT_NEAR(plug.Plain(p.id), p.defaultPlain, 1e-9) << p.title;
  EXPECT_EQ(plug.Get(kPreset), 0.);
}

TEST_F(ParameterTest, InitialisationRestoresTheDefaults)
{
  ParameterChanges edits;
  edits.Add(6, 0.9);
  ASSERT_EQ(Flush(plug.processor, &edits), kResultOk);
  ASSERT_NE(plug.Plain(6), 500.);
  plug.Unprepare();
  ASSERT_EQ(plug.component->terminate(), kResultOk);
  ASSERT_EQ(plug.component->initialize(&host), kResultOk);
  EXPECT_EQ(plug.Plain(6), 500.);
}

TEST_F(ParameterTest, UnitsAndProgramList)
{
  FUnknownPtr<IUnitInfo> units(plug.component);
  ASSERT_TRUE(units);
  EXPECT_EQ(units->getUnitCount(), 1);
  UnitInfo unit{};
  ASSERT_EQ(units->getUnitInfo(0, unit), kResultOk);
  EXPECT_EQ(unit.id, kRootUnitId);
  EXPECT_EQ(ToAscii(unit.name), "Root Unit");
  EXPECT_EQ(unit.programListId, kNoProgramListId);
  EXPECT_EQ(units->getProgramListCount(), 0);

  ProgramListInfo list{};
  ASSERT_EQ(units->getProgramListInfo(0, list), kResultOk);
  EXPECT_EQ(list.id, static_cast<ProgramListID>(kPreset));
  EXPECT_EQ(ToAscii(list.name), "Factory Presets");
  EXPECT_EQ(list.programCount, 1);
  String128 name = {};
  ASSERT_EQ(units->getProgramName(list.id, 0, name), kResultOk);
  EXPECT_EQ(ToAscii(name), "-");
  EXPECT_NE(units->getProgramName(list.id, 1, name), kResultOk);
}

TEST_F(ParameterTest, NoMidiMapping)
{
  FUnknownPtr<IMidiMapping> midi(plug.component);
  ASSERT_TRUE(midi);
  ParamID id = 0;
  for (CtrlNumber cc = 0; cc < kCountCtrlNumber; ++cc)
    EXPECT_NE(midi->getMidiControllerAssignment(0, 0, cc, id), kResultOk);
}

TEST(ParameterEditsTest, ReaperGetsTheGainReportFromTheAudioThreadInWriteMode)
{
  ASSERT_TRUE(SharedModule().Loaded()) << SharedModule().Error();
  HostApplication reaper("REAPER");
  ComponentHandler handler;
  Instance plug(&reaper);
  ASSERT_TRUE(plug.Ok());
  ASSERT_EQ(plug.controller->setComponentHandler(&handler), kResultOk);
  ASSERT_EQ(plug.component->activateBus(kAudio, kInput, 1, true), kResultOk);
  ASSERT_EQ(plug.Prepare(44100., 441), kResultOk);

  ParameterChanges write;
  write.Add(13, 1.); // "Automation": Write
  for (int block = 0; block < 30; ++block)
  {
    Block<float> audio(441, 2, 2, 2);
    for (size_t i = 0; i < 441; ++i)
    {
      audio.mainIn[0][i] = 0.1f * static_cast<float>(std::sin(0.05 * double(i)));
      audio.mainIn[1][i] = 0.1f * static_cast<float>(std::cos(0.05 * double(i)));
      audio.sideIn[0][i] = audio.sideIn[1][i] = 0.5f * static_cast<float>(std::sin(0.03 * double(i)));
    }
    ASSERT_EQ(ProcessBlock(plug.processor, audio, block == 0 ? &write : nullptr), kResultOk);
  }
  const std::vector<Edit> edits = handler.Edits();
  ASSERT_GE(edits.size(), 3u);
  EXPECT_EQ(edits[0].kind, 'b');
  EXPECT_EQ(edits[0].id, 18u);
  EXPECT_EQ(edits[1].kind, 'p');
  EXPECT_EQ(edits[1].id, 18u);
  EXPECT_EQ(edits[2].kind, 'e');
  EXPECT_EQ(edits[2].id, 18u);
}

TEST(ParameterEditsTest, OtherHostsGetNoEditsFromTheAudioThread)
{
  ASSERT_TRUE(SharedModule().Loaded()) << SharedModule().Error();
  HostApplication other("Some DAW");
  ComponentHandler handler;
  Instance plug(&other);
  ASSERT_EQ(plug.controller->setComponentHandler(&handler), kResultOk);
  ASSERT_EQ(plug.component->activateBus(kAudio, kInput, 1, true), kResultOk);
  ASSERT_EQ(plug.Prepare(44100., 441), kResultOk);
  ParameterChanges write;
  write.Add(13, 1.);
  for (int block = 0; block < 30; ++block)
  {
    Block<float> audio(441, 2, 2, 2);
    for (size_t i = 0; i < 441; ++i) audio.sideIn[0][i] = audio.sideIn[1][i] = 0.5f;
    ASSERT_EQ(ProcessBlock(plug.processor, audio, block == 0 ? &write : nullptr), kResultOk);
  }
  EXPECT_TRUE(handler.Edits().empty());
}
