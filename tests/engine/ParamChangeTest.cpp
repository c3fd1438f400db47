// Parameter changes: engine members, links, "Classic", restore order and the editor's grey states.
#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "ParamNames.h"
#include "Recorders.h"
#include "TestAccess.h"

namespace
{
// Converts decibels to a linear factor, because exp(db × 0.1151292546497) equals 10^(db/20).
// Db(-6.5) is about 0.473, and Db(6.) is exp(6 × 0.1151292546497) = exp(0.6907755278982), which is
// the literal the Classic checks compare against.
double Db(double db)
{
  return std::exp(db * 0.1151292546497);
}

// Gives the expected one-pole coefficient for a time in milliseconds. For example, Coef(250.) =
// exp(-1 / (0.25 × 44100)) = exp(-1/11025) ≈ 0.99991. The default rate is 44100 because envelope
// expectations use that rate even when the host rate differs.
double Coef(double ms, int rate = 44100)
{
  return std::exp(-1. / ((ms / 1000.) * rate));
}

// Stores the value and then handles it as a host change, with the second argument false. Every
// edit in these tests reaches the engine this way; storing alone, as the Min Max Gain Link test
// does, leaves the engine members untouched.
void Set(KalvixLevrider& plug, int idx, double value)
{
  plug.GetParam(idx)->SetValue(value);
  plug.HandleParamChange(idx, false);
}

double P(KalvixLevrider& plug, int idx)
{
  return plug.GetParam(idx)->Value();
}

// Restores a state that holds the current values with some replaced.
void Restore(KalvixLevrider& plug, std::vector<std::pair<int, double>> changes)
{
  // Takes every current parameter value in index order, so each index in changes must lie in [0,
  // kNumParams). A later pair with the same index overwrites an earlier one.
  std::vector<double> values;
  for (int i = 0; i < kNumParams; ++i) values.push_back(P(plug, i));
  for (const auto& c : changes) values[static_cast<size_t>(c.first)] = c.second;
  ByteChunk chunk;
  // The chunk holds one double per parameter, in index order, and is read back from offset 0.
  for (double v : values) chunk.Put(v);
  plug.UnserializeParams(&chunk, 0);
}

// A plug-in with a recording editor and the layout's control indices.
struct WithEditor
{
  std::unique_ptr<KalvixLevrider> plug = std::make_unique<KalvixLevrider>();
  KalvixLevriderTestAccess a{*plug};
  RecordingGraphics* editor = nullptr;

  WithEditor()
  {
    // Switched before the editor is created and attached.
    a.UseLayoutControlIndices();
    editor = new RecordingGraphics(plug.get());
    plug->AttachGraphics(editor);
    // Drops whatever attaching recorded, so each test sees only the calls made by its own steps.
    Clear();
  }
  void Clear()
  {
    editor->calls.clear();
    editor->grayControl.clear();
    editor->grayParam.clear();
  }
};

// What the engine members hold, to see that a change touched nothing.
struct EngineSnapshot
{
  // Holds sixteen engine members first and then every parameter value, so parameter i sits at
  // index 16 + i. Values are compared with exact equality, filter coefficients included.
  std::vector<double> values;
  explicit EngineSnapshot(KalvixLevrider& plug)
  {
    KalvixLevriderTestAccess a(plug);
    values = {a.RefEnvelope().attackCoef,  a.RefEnvelope().releaseCoef,   a.MainEnvelope().attackCoef,
              a.MainEnvelope().releaseCoef, a.MaxGain(),                  a.MinGain(),
              a.Level(),                    a.GainRange(),                static_cast<double>(a.RefSource()),
              static_cast<double>(a.PeakMode()), static_cast<double>(a.AutomationMode()),
              static_cast<double>(a.Reverse()),  static_cast<double>(a.RefLink()), static_cast<double>(a.MainLink()),
              a.HighPass().GetStage(0).target.fb1, a.LowPass().GetStage(0).target.fb1};
    for (int i = 0; i < kNumParams; ++i) values.push_back(plug.GetParam(i)->Value());
  }
};
} // namespace

TEST(ParamChange, GainAndUnknownIndicesChangeNothing)
{
  WithEditor e;
  const EngineSnapshot before(*e.plug);
  // Only kGain gets a new value; -1, 20 and 1000 are handled with no value set.
  for (int idx : {static_cast<int>(kGain), -1, 20, 1000})
  {
    if (idx == kGain) e.plug->GetParam(kGain)->SetValue(5.);
    e.plug->HandleParamChange(idx, false);
  }
  // Gain goes back to 0. before the comparison, so a difference could only come from an engine
  // member or another parameter.
  e.plug->GetParam(kGain)->SetValue(0.);
  EXPECT_EQ(EngineSnapshot(*e.plug).values, before.values);
  // No index in the list may reach the editor at all.
  EXPECT_TRUE(e.editor->calls.empty());
}

TEST(ParamChange, ValuesBecomeEngineMembers)
{
  auto plug = std::make_unique<KalvixLevrider>();
  KalvixLevriderTestAccess a(*plug);
  // The host rate 48000 differs from 44100, so the checks can tell the envelope rate and the
  // filter rate apart.
  KalvixLevriderTestAccess(*plug).SetSampleRate(48000.);
  Set(*plug, kRefAttack, 250.);
  Set(*plug, kRefRelease, 750.);
  Set(*plug, kMainAttack, 20.);
  Set(*plug, kMainRelease, 3000.);
  Set(*plug, kGainLevel, -6.5);
  Set(*plug, kMaxGain, 9.);
  Set(*plug, kMinGain, -3.);
  Set(*plug, kGainRange, 37.);
  Set(*plug, kPeakRms, 1.);
  Set(*plug, kAutomation, 2.);
  Set(*plug, kRefHpf, 300.);
  Set(*plug, kRefLpf, 5000.);
  // Envelope times at the record's own rate (44100), filters at the host's.
  EXPECT_EQ(a.RefEnvelope().attackCoef, Coef(250.));
  EXPECT_EQ(a.RefEnvelope().releaseCoef, Coef(750.));
  EXPECT_EQ(a.MainEnvelope().attackCoef, Coef(20.));
  EXPECT_EQ(a.MainEnvelope().releaseCoef, Coef(3000.));
  EXPECT_EQ(a.Level(), Db(-6.5));
  EXPECT_EQ(a.MaxGain(), Db(9.));
  EXPECT_EQ(a.MinGain(), Db(-3.));
  // Gain Range is kept as a fraction: 37 becomes 0.37.
  EXPECT_EQ(a.GainRange(), 0.37);
  EXPECT_EQ(a.PeakMode(), 1);
  EXPECT_EQ(a.AutomationMode(), 2);
  Dsp::ButterHighPass<1, 2> hp;
  // The normalized cutoff is 300 / 48000 = 0.00625; the high-pass is compared by fb1 and the
  // low-pass below by b0.
  hp.SetNormalizedCutoff(300. / 48000.);
  EXPECT_EQ(a.HighPass().GetStage(0).target.fb1, hp.GetStage(0).target.fb1);
  Dsp::ButterLowPass<1, 2> lp;
  lp.SetNormalizedCutoff(5000. / 48000.);
  EXPECT_EQ(a.LowPass().GetStage(0).target.b0, lp.GetStage(0).target.b0);
}

// Switches are on at any non-zero value; "Min Max Gain Link" only from 0.5.
TEST(ParamChange, SwitchThresholds)
{
  auto plug = std::make_unique<KalvixLevrider>();
  KalvixLevriderTestAccess a(*plug);
  Set(*plug, kReverse, 0.3);
  Set(*plug, kRefLink, 0.3);
  Set(*plug, kMainLink, 0.3);
  EXPECT_TRUE(a.Reverse());
  EXPECT_TRUE(a.RefLink());
  EXPECT_TRUE(a.MainLink());
  // At 0.3 this switch is still below its 0.5 threshold, so raising max gain to 6 leaves min gain
  // at -12.
  Set(*plug, kMinMaxLink, 0.3);
  Set(*plug, kMaxGain, 6.);
  EXPECT_EQ(P(*plug, kMinGain), -12.);
  Set(*plug, kMinMaxLink, 0.5);
  Set(*plug, kMaxGain, 9.);
  // At 0.5 the link mirrors in both directions: max 9 gives min -9, and min -4 gives max 4.
  EXPECT_EQ(P(*plug, kMinGain), -9.);
  Set(*plug, kMinGain, -4.);
  EXPECT_EQ(P(*plug, kMaxGain), 4.);
  Set(*plug, kClassic, 0.3);
  // Classic also counts as on at 0.3, and it puts the engine's max gain at +6 dB.
  EXPECT_EQ(a.MaxGain(), std::exp(0.6907755278982));
}

TEST(ParamChange, AttackReleaseLinksWithoutEditor)
{
  auto plug = std::make_unique<KalvixLevrider>();
  KalvixLevriderTestAccess a(*plug);
  Set(*plug, kRefAttack, 100.);
  Set(*plug, kRefRelease, 900.);
  Set(*plug, kRefLink, 1.);
  // Switching the link on brings nothing together yet.
  EXPECT_EQ(P(*plug, kRefRelease), 900.);
  EXPECT_EQ(a.RefEnvelope().releaseCoef, Coef(900.));
  // From here on, a change to either side is copied to the other, both as the parameter value and
  // as the coefficient. No editor is attached, so this path must work without one.
  Set(*plug, kRefAttack, 200.);
  EXPECT_EQ(P(*plug, kRefRelease), 200.);
  EXPECT_EQ(a.RefEnvelope().releaseCoef, Coef(200.));
  EXPECT_EQ(a.RefEnvelope().attackCoef, Coef(200.));

  Set(*plug, kRefRelease, 300.);
  EXPECT_EQ(P(*plug, kRefAttack), 300.);
  EXPECT_EQ(a.RefEnvelope().attackCoef, Coef(300.));

  Set(*plug, kMainLink, 1.);
  Set(*plug, kMainRelease, 40.);
  EXPECT_EQ(P(*plug, kMainAttack), 40.);
  EXPECT_EQ(a.MainEnvelope().attackCoef, Coef(40.));
  Set(*plug, kMainAttack, 70.);
  EXPECT_EQ(P(*plug, kMainRelease), 70.);
  EXPECT_EQ(a.MainEnvelope().releaseCoef, Coef(70.));
}

TEST(ParamChange, LinkedValuesShowInTheirControls)
{
  WithEditor e;
  Set(*e.plug, kMinMaxLink, 1.);
  e.Clear();
  Set(*e.plug, kMaxGain, 12.);
  EXPECT_EQ(P(*e.plug, kMinGain), -12.);
  EXPECT_EQ(e.a.MinGain(), Db(-12.));
  // With the link on, only the mirrored Min Gain is reported to the editor, not the edited Max
  // Gain.
  auto shown = e.editor->Calls("param");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].idx, kMinGain);
  // With the flag set the value is on the normalized scale: -12 shows as 0. here, and below Max
  // Gain receives one minus Min Gain's normalized position.
  EXPECT_EQ(shown[0].value, 0.);
  EXPECT_TRUE(shown[0].flag);

  e.Clear();
  Set(*e.plug, kMinGain, -4.);
  EXPECT_EQ(P(*e.plug, kMaxGain), 4.);
  EXPECT_EQ(e.a.MaxGain(), Db(4.));
  shown = e.editor->Calls("param");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].idx, kMaxGain);
  EXPECT_DOUBLE_EQ(shown[0].value, 1. - e.plug->GetParam(kMinGain)->GetNormalized());

  e.Clear();
  // Gate Level reports its own plain value, -33 with the flag clear, and marks the editor dirty
  // exactly once.
  Set(*e.plug, kGateLevel, -33.);
  shown = e.editor->Calls("param");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].idx, kGateLevel);
  EXPECT_EQ(shown[0].value, -33.);
  EXPECT_FALSE(shown[0].flag);
  EXPECT_EQ(e.editor->Calls("dirty").size(), 1u);
}

TEST(ParamChange, ClassicSetsFixedValuesAndOneReleaseDrivesBoth)
{
  WithEditor e;
  // At 96000 Classic's filter cutoffs are checked at the host rate, while its envelope times stay
  // at 44100.
  KalvixLevriderTestAccess(*e.plug).SetSampleRate(96000.);
  Set(*e.plug, kRefSource, 1.);
  Set(*e.plug, kReverse, 1.);
  Set(*e.plug, kPeakRms, 1.);
  Set(*e.plug, kRefLink, 1.);
  Set(*e.plug, kMainLink, 1.);
  Set(*e.plug, kRefHpf, 1000.);
  Set(*e.plug, kRefLpf, 5000.);
  // Classic overrides in the engine everything set just before it.
  Set(*e.plug, kClassic, 1.);
  const EnvelopeFollower& ref = e.a.RefEnvelope();
  // Both attacks become Coef(500.): 0.5 s at 44100 gives exp(-1/22050).
  EXPECT_EQ(ref.attackCoef, std::exp(-1. / (44100 * 0.5)));
  EXPECT_EQ(e.a.MainEnvelope().attackCoef, std::exp(-1. / (44100 * 0.5)));
  // The limits are -6 dB and +6 dB.
  EXPECT_EQ(e.a.MinGain(), std::exp(-0.6907755278982));
  EXPECT_EQ(e.a.MaxGain(), std::exp(0.6907755278982));
  EXPECT_EQ(e.a.PeakMode(), 0);
  EXPECT_EQ(e.a.RefSource(), 0);
  EXPECT_FALSE(e.a.Reverse() || e.a.RefLink() || e.a.MainLink());
  Dsp::ButterHighPass<1, 2> hp;
  // The fixed cutoffs are 100 Hz and 20000 Hz, normalized by 96000.
  hp.SetNormalizedCutoff(100. / 96000.);
  EXPECT_EQ(e.a.HighPass().GetStage(0).target.fb1, hp.GetStage(0).target.fb1);
  Dsp::ButterLowPass<1, 2> lp;
  lp.SetNormalizedCutoff(20000. / 96000.);
  EXPECT_EQ(e.a.LowPass().GetStage(0).target.fb1, lp.GetStage(0).target.fb1);
  EXPECT_EQ(e.a.LowPass().GetStage(0).target.b0, lp.GetStage(0).target.b0);
  EXPECT_EQ(P(*e.plug, kRefSource), 1.); // parameters keep their values

  e.Clear();
  // Under Classic one release drives both envelopes, and the other release parameter is updated
  // and shown once in the editor.
  Set(*e.plug, kMainRelease, 1234.);
  EXPECT_EQ(e.a.MainEnvelope().releaseCoef, Coef(1234.));
  EXPECT_EQ(e.a.RefEnvelope().releaseCoef, Coef(1234.));
  EXPECT_EQ(P(*e.plug, kRefRelease), 1234.);
  auto shown = e.editor->Calls("param");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].idx, kRefRelease);

  // The drive also works the other way: Ref. Release sets the main envelope and Main Release.
  Set(*e.plug, kRefRelease, 432.);
  EXPECT_EQ(e.a.MainEnvelope().releaseCoef, Coef(432.));
  EXPECT_EQ(P(*e.plug, kMainRelease), 432.);
}

TEST(ParamChange, ClassicOffRebuildsEveryReplacedMember)
{
  auto plug = std::make_unique<KalvixLevrider>();
  KalvixLevriderTestAccess a(*plug);
  Set(*plug, kRefAttack, 100.);
  Set(*plug, kRefRelease, 900.);
  Set(*plug, kMainAttack, 30.);
  Set(*plug, kMainRelease, 700.);
  Set(*plug, kRefLink, 1.);
  Set(*plug, kMainLink, 1.);
  Set(*plug, kRefSource, 1.);
  Set(*plug, kReverse, 1.);
  Set(*plug, kPeakRms, 1.);
  Set(*plug, kMaxGain, 9.);
  Set(*plug, kMinGain, -2.);
  Set(*plug, kRefLpf, 8000.);
  // Both links are on here, yet attack 100 and release 900 still differ.
  const EngineSnapshot before(*plug);
  Set(*plug, kClassic, 1.);
  // Turning Classic off must rebuild every member it replaced from the stored parameters.
  Set(*plug, kClassic, 0.);
  std::vector<double> after = EngineSnapshot(*plug).values;
  after[static_cast<size_t>(16 + kClassic)] = 0.; // P17 itself went on and off
  EXPECT_EQ(after, before.values);
  // Not equalised by the rebuild although both links are on.
  EXPECT_NE(a.RefEnvelope().attackCoef, a.RefEnvelope().releaseCoef);
  EXPECT_EQ(P(*plug, kRefRelease), 900.);
}

TEST(ParamChange, ClassicOffWithMinMaxLinkMirrorsMinGain)
{
  auto plug = std::make_unique<KalvixLevrider>();
  KalvixLevriderTestAccess a(*plug);
  Set(*plug, kMaxGain, 9.);
  Set(*plug, kMinGain, -3.);
  plug->GetParam(kMinMaxLink)->SetValue(1.); // stored without handling: the limits still differ
  Set(*plug, kClassic, 1.);
  Set(*plug, kClassic, 0.);
  // Turning Classic off applies the stored link from Min Gain: -3 mirrors to a max of 3, and the
  // engine follows both.
  EXPECT_EQ(P(*plug, kMaxGain), 3.);
  EXPECT_EQ(a.MaxGain(), Db(3.));
  EXPECT_EQ(a.MinGain(), Db(-3.));
}

namespace
{
// A session of edits (each handled as the host's change), saved and restored elsewhere.
struct RestoreRow
{
  const char* name;
  // Parameter index and value pairs, applied in order through Set.
  std::vector<std::pair<int, double>> edits;
};

// Gives gtest the row name for test output.
void PrintTo(const RestoreRow& row, std::ostream* os) { *os << row.name; }

ByteChunk Saved(KalvixLevrider& plug)
{
  ByteChunk chunk;
  plug.SerializeParams(&chunk);
  return chunk;
}

class ParamChangeRestore : public ::testing::TestWithParam<RestoreRow>
{
protected:
  // The saved values come back exactly and the engine ends as it was where they were saved.
  void ExpectRestoredInto(KalvixLevrider& target)
  {
    // The restore must return 160. Comparing snapshots covers both engine members and parameters,
    // so any link or Classic rule that alters a value during the restore shows up here.
    ASSERT_EQ(target.UnserializeParams(&saved, 0), 160);
    EXPECT_EQ(EngineSnapshot(target).values, EngineSnapshot(source).values);
  }
  void SetUp() override
  {
    source.RestorePreset(0); // as a host's initialisation does: the engine follows the defaults
    // Edits go through Set so links and Classic act on them as a host change would.
    for (const auto& edit : GetParam().edits) Set(source, edit.first, edit.second);
    saved = Saved(source);
  }
  KalvixLevrider source;
  ByteChunk saved;
};
} // namespace

TEST_P(ParamChangeRestore, IntoAFreshInstance)
{
  KalvixLevrider fresh;
  ExpectRestoredInto(fresh);
}

TEST_P(ParamChangeRestore, IntoAnInstanceWithEveryLinkAndClassicOn)
{
  KalvixLevrider linked;
  // The target starts with every link on, differing times and limits, and Classic on, so any
  // carry-over from this state into the restored one would show as a difference.
  for (int idx : {kRefLink, kMainLink, kMinMaxLink}) Set(linked, idx, 1.);
  Set(linked, kRefAttack, 20.);
  Set(linked, kMinGain, -1.);
  Set(linked, kClassic, 1.);
  ExpectRestoredInto(linked);
}

TEST_P(ParamChangeRestore, IntoTheSameInstanceAfterOtherEdits)
{
  const EngineSnapshot before(source);
  // Flips each switch away from its saved value before restoring into the same instance.
  for (int idx : {kRefLink, kMainLink, kMinMaxLink, kClassic}) Set(source, idx, 1. - P(source, idx));
  Set(source, kMainRelease, 33.);
  Set(source, kMaxGain, 1.);
  ASSERT_EQ(source.UnserializeParams(&saved, 0), 160);
  EXPECT_EQ(EngineSnapshot(source).values, before.values);
}

// The rows save states a restore could easily change. RefReleaseThenRefLink ends with the link on
// and release 2701 differing from attack. BothLinksThenDifferingTimes turns each link off to set a
// differing time and back on. ClassicOnAndOffWithLinks ends with Classic on over a changed Ref.
// Source and Reverse.
INSTANTIATE_TEST_SUITE_P(
  Sessions, ParamChangeRestore,
  ::testing::Values(RestoreRow{"RefReleaseThenRefLink", {{kRefRelease, 2701.}, {kRefLink, 1.}}},
                    RestoreRow{"GainLimitsThenMinMaxLink", {{kMaxGain, 6.}, {kMinGain, -3.}, {kMinMaxLink, 1.}}},
                    RestoreRow{"ReleasesThenClassic", {{kMainRelease, 200.}, {kRefRelease, 2000.}, {kClassic, 1.}}},
                    RestoreRow{"BothLinksThenDifferingTimes",
                               {{kRefLink, 1.}, {kMainLink, 1.}, {kRefAttack, 150.}, {kMainRelease, 1800.},
                                {kRefLink, 0.}, {kRefRelease, 2500.}, {kRefLink, 1.}, {kMainLink, 0.},
                                {kMainAttack, 60.}, {kMainLink, 1.}}},
                    RestoreRow{"ClassicOnAndOffWithLinks",
                               {{kMinMaxLink, 1.}, {kMinGain, -7.}, {kClassic, 1.}, {kRefRelease, 40.},
                                {kClassic, 0.}, {kRefLink, 1.}, {kRefSource, 1.}, {kReverse, 1.}, {kClassic, 1.}}}),
  PrintedName());

TEST(ParamChangeRestore, ClassicOnWinsOverTheRestoredMembers)
{
  auto plug = std::make_unique<KalvixLevrider>();
  KalvixLevriderTestAccess a(*plug);
  Restore(*plug, {{kMaxGain, 12.}, {kReverse, 1.}, {kRefSource, 1.}, {kClassic, 1.}});
  // Classic's +6 dB wins over the restored 12, and Reverse and Ref. Source end off and 0 in the
  // engine although their restored values are 1.
  EXPECT_EQ(a.MaxGain(), std::exp(0.6907755278982));
  EXPECT_FALSE(a.Reverse());
  EXPECT_EQ(a.RefSource(), 0);
}

// The grey states after each order of cases.
enum class Action
{
  ClassicOn,
  // Restores a whole state with Classic on rather than switching it as a host change.
  RestoreClassicOn,
  // A host change of Ref. Source made while Classic is already on.
  HostRefSourceWhileClassic,
  ClassicOff,
  RestoreClassicOff,
};

struct GreyRow
{
  const char* name;
  Action action;
  // 1. in the rows named Internal and 0. in those named External.
  double refSource;
  char refTrio;    // Ref. Attack, Ref. HPF, Ref. LPF: 'G' grey, 'A' active, 'U' unchanged
  char refRelease;
  char gateLevel;  // the controls of parameter 19
  // Uses the same letters for the nine controls listed in the test body.
  char otherNine;
  // The engine's Ref. Source expected at the end.
  int refSourceAfter;
};

void PrintTo(const GreyRow& c, std::ostream* os) { *os << c.name; }

class ParamChangeGreyStates : public ::testing::TestWithParam<GreyRow>
{
};

TEST_P(ParamChangeGreyStates, AfterEachOrderOfCases)
{
  const GreyRow row = GetParam();
  WithEditor e;
  switch (row.action)
  {
    case Action::ClassicOn:
      Set(*e.plug, kRefSource, row.refSource);
      // Each case clears the recordings just before its step under test, so earlier steps leave no
      // grey calls behind.
      e.Clear();
      Set(*e.plug, kClassic, 1.);
      break;
    case Action::RestoreClassicOn:
      // No clear is needed here; the fixture's constructor already emptied the recordings.
      Restore(*e.plug, {{kRefSource, row.refSource}, {kClassic, 1.}});
      break;
    case Action::HostRefSourceWhileClassic:
      Set(*e.plug, kClassic, 1.);
      e.Clear();
      Set(*e.plug, kRefSource, row.refSource);
      break;
    case Action::ClassicOff:
      Set(*e.plug, kRefSource, row.refSource);
      Set(*e.plug, kClassic, 1.);
      e.Clear();
      Set(*e.plug, kClassic, 0.);
      break;
    case Action::RestoreClassicOff:
      Set(*e.plug, kClassic, 1.);
      e.Clear();
      Restore(*e.plug, {{kRefSource, row.refSource}, {kClassic, 0.}});
      break;
  }

  // A control is 'U' when no grey call was recorded for it; otherwise its recorded flag gives 'G'
  // or 'A'.
  auto state = [&](int control) -> char {
    auto it = e.editor->grayControl.find(control);
    if (it == e.editor->grayControl.end()) return 'U';
    return it->second ? 'G' : 'A';
  };
  for (int control : {e.a.RefAttackControl(), e.a.HpfControl(), e.a.LpfControl()})
    EXPECT_EQ(state(control), row.refTrio) << "control " << control;
  EXPECT_EQ(state(e.a.RefReleaseControl()), row.refRelease);
  // Gate Level is looked up by parameter index, not by control.
  const auto gate = e.editor->grayParam.find(kGateLevel);
  const char gateState = gate == e.editor->grayParam.end() ? 'U' : (gate->second ? 'G' : 'A');
  EXPECT_EQ(gateState, row.gateLevel);
  for (int control : {e.a.MainAttackControl(), e.a.MinGainControl(), e.a.MaxGainControl(), e.a.ReverseControl(),
                      e.a.RefSourceControl(), e.a.PeakRmsControl(), e.a.RefLinkControl(), e.a.MainLinkControl(),
                      e.a.MinMaxLinkControl()})
    EXPECT_EQ(state(control), row.otherNine) << "control " << control;
  // Main Release's control takes no grey call in any row.
  EXPECT_EQ(state(e.a.MainReleaseControl()), 'U');
  EXPECT_EQ(e.a.RefSource(), row.refSourceAfter);
}

INSTANTIATE_TEST_SUITE_P(
  Table, ParamChangeGreyStates,
  ::testing::Values(GreyRow{"ClassicOnInternal", Action::ClassicOn, 1., 'G', 'G', 'U', 'G', 0},
                    GreyRow{"ClassicOnExternal", Action::ClassicOn, 0., 'G', 'U', 'U', 'G', 0},
                    GreyRow{"RestoredClassicOnInternal", Action::RestoreClassicOn, 1., 'G', 'G', 'G', 'G', 0},
                    GreyRow{"RestoredClassicOnExternal", Action::RestoreClassicOn, 0., 'G', 'A', 'G', 'G', 0},
                    GreyRow{"HostSourceInternalWhileClassic", Action::HostRefSourceWhileClassic, 1., 'A', 'A', 'G',
                            'U', 1},
                    GreyRow{"HostSourceExternalWhileClassic", Action::HostRefSourceWhileClassic, 0., 'A', 'A', 'G',
                            'U', 0},
                    GreyRow{"ClassicOffInternal", Action::ClassicOff, 1., 'G', 'G', 'A', 'A', 1},
                    GreyRow{"ClassicOffExternal", Action::ClassicOff, 0., 'A', 'A', 'G', 'A', 0},
                    GreyRow{"RestoredClassicOffInternal", Action::RestoreClassicOff, 1., 'G', 'G', 'A', 'A', 1},
                    GreyRow{"RestoredClassicOffExternal", Action::RestoreClassicOff, 0., 'A', 'A', 'G', 'A', 0}),
  [](const testing::TestParamInfo<GreyRow>& info) { return std::string(info.param.name); });
