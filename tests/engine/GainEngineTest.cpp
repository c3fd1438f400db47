// The gain engine: construction values, history sizing, detection and gain, Read mode, the report
// to the "Gain" parameter, the host and the editor, channel roles and bad input.
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "EngineMath.h"
#include "EngineModel.h"
#include "ParamNames.h"
#include "Recorders.h"
#include "TestAccess.h"
#include "TestNoise.h"

namespace
{
// One host block: programme left and right, two side-chain channels, two outputs.
struct Block
{
  std::vector<double> in[4];
  std::vector<double> out[2];
  double* inputs[4];
  double* outputs[2];

  Block(std::vector<double> l, std::vector<double> r, std::vector<double> sl, std::vector<double> sr)
  {
    in[0] = std::move(l);
    in[1] = std::move(r);
    in[2] = std::move(sl);
    in[3] = std::move(sr);
    for (auto& o : out) o.assign(in[0].size(), -99.);
    for (int c = 0; c < 4; ++c) inputs[c] = in[c].data();
    for (int c = 0; c < 2; ++c) outputs[c] = out[c].data();
  }
  Block(const Block& other) : Block(other.in[0], other.in[1], other.in[2], other.in[3])
  {
    for (int c = 0; c < 2; ++c) out[c] = other.out[c];
  }
  Block& operator=(const Block&) = delete;

  static Block Constant(int n, double programme, double sideChain)
  {
    const std::vector<double> p(static_cast<size_t>(n), programme), s(static_cast<size_t>(n), sideChain);
    return Block(p, p, s, s);
  }
  static Block Random(int n, unsigned seed, double programme = 0.5, double sideChain = 0.5)
  {
    const size_t s = static_cast<size_t>(n);
    return Block(Noise(s, seed, programme), Noise(s, seed + 1, programme), Noise(s, seed + 2, sideChain),
                 Noise(s, seed + 3, sideChain));
  }
  int Frames() const { return static_cast<int>(in[0].size()); }
  void Run(KalvixLevrider& plug) { plug.ProcessAudioBlock(inputs, outputs, Frames()); }
};

void Set(KalvixLevrider& plug, int idx, double value)
{
  plug.GetParam(idx)->SetValue(value);
  plug.HandleParamChange(idx, false);
}

double Db(double db)
{
  return std::exp(db * 0.1151292546497);
}
} // namespace

TEST(GainEngineConstruction, EngineStartsFromItsOwnValuesNotTheParameterDefaults)
{
  auto plug = std::make_unique<KalvixLevrider>();
  KalvixLevriderTestAccess a(*plug);
  const double coef03 = std::exp(-1. / (44100 * 0.3));
  const double coef05 = std::exp(-1. / (44100 * 0.5));
  for (EnvelopeFollower* e : {&a.RefEnvelope(), &a.MainEnvelope()})
  {
    EXPECT_EQ(e->value, 0.);
    EXPECT_EQ(e->sampleRate, 44100);
    EXPECT_EQ(e->attackCoef, coef03);
    EXPECT_EQ(e->releaseCoef, coef03);
  }
  EXPECT_EQ(a.RatioSmoother().attackCoef, coef05);
  EXPECT_EQ(a.RatioSmoother().releaseCoef, coef05);
  EXPECT_EQ(a.Gain(), 1.);
  EXPECT_EQ(a.MaxGain(), 2.);
  EXPECT_EQ(a.MinGain(), 0.5);
  EXPECT_EQ(a.Level(), 1.);
  EXPECT_EQ(a.GainRange(), 0.5);
  EXPECT_EQ(a.RefSource(), 0);
  EXPECT_EQ(a.PeakMode(), 0);
  EXPECT_EQ(a.AutomationMode(), 0);
  EXPECT_FALSE(a.Reverse() || a.RefLink() || a.MainLink());
  EXPECT_EQ(a.HistoryLength(), 512.);
  EXPECT_EQ(a.GainHistory().mSize, 512);
  EXPECT_EQ(a.LevelHistory().mSize, 512);
  // Filters designed for 100 Hz and 20 kHz at 44100, current sets still at zero.
  EXPECT_NEAR(a.HighPass().GetStage(0).target.fb1, (1. - std::tan(M_PI * 100. / 44100.)) / (1. + std::tan(M_PI * 100. / 44100.)), 1e-15);
  EXPECT_NEAR(a.LowPass().GetStage(0).target.b0, std::tan(M_PI * 20000. / 44100.) / (1. + std::tan(M_PI * 20000. / 44100.)), 1e-15);
  EXPECT_EQ(a.HighPass().GetStage(0).current.b1, 0.);
}

struct RateCase
{
  double rate;
  int historySize;
};

void PrintTo(const RateCase& c, std::ostream* os) { *os << c.rate << " Hz"; }

class GainEngineRates : public ::testing::TestWithParam<RateCase>
{
};

TEST_P(GainEngineRates, HistoriesHoldATenthOfASecondAndReportAtEachWrap)
{
  const RateCase c = GetParam();
  auto plug = std::make_unique<KalvixLevrider>();
  KalvixLevriderTestAccess a(*plug);
  auto* editor = new RecordingGraphics(plug.get());
  plug->AttachGraphics(editor);
  editor->calls.clear();
  a.SetSampleRate(c.rate);
  plug->ResetProcessing();
  EXPECT_EQ(a.HistoryLength(), c.rate * 0.1);
  EXPECT_EQ(a.GainHistory().mSize, c.historySize);
  EXPECT_EQ(a.LevelHistory().mSize, c.historySize);
  // Envelope coefficients stay those of 44100.
  EXPECT_EQ(a.RefEnvelope().sampleRate, 44100);

  // Every wrap refreshes the editor once.
  const int n = c.historySize * 3 + 7;
  Block b = Block::Random(n, 11);
  b.Run(*plug);
  EXPECT_EQ(static_cast<int>(editor->Calls("dirty").size()), n / c.historySize);
  EXPECT_EQ(a.GainHistory().mPos, n % c.historySize);
  EXPECT_EQ(a.LevelHistory().mPos, n % c.historySize);
}

INSTANTIATE_TEST_SUITE_P(Rates, GainEngineRates,
                         ::testing::Values(RateCase{48000., 4800}, RateCase{11025., 1102}, RateCase{44100., 4410},
                                           RateCase{5., 1}), PrintedName());

// A filter designed for a cutoff in Hz keeps that cutoff when the rate changes: at construction
// (100 Hz, 20 kHz), after a change of HPF or LPF, and with Classic's fixed cutoffs.
TEST(GainEngineReset, TheFiltersKeepTheirCutoffsAtTheNewRate)
{
  struct Case
  {
    int param;
    double value;
    double highPassHz, lowPassHz;
  };
  for (const Case& c : {Case{-1, 0., 100., 20000.}, Case{kRefHpf, 300., 300., 20000.},
                        Case{kRefLpf, 5000., 100., 5000.}, Case{kClassic, 1., 100., 20000.}})
  {
    SCOPED_TRACE(c.param);
    auto plug = std::make_unique<KalvixLevrider>();
    KalvixLevriderTestAccess a(*plug);
    if (c.param == kClassic)
    {
      plug->GetParam(kRefHpf)->SetValue(700.);
      plug->HandleParamChange(kRefHpf, false);
    }
    if (c.param >= 0)
    {
      plug->GetParam(c.param)->SetValue(c.value);
      plug->HandleParamChange(c.param, false);
    }
    for (double rate : {96000., 11025., 48000.})
    {
      a.SetSampleRate(rate);
      plug->ResetProcessing();
      // An instance that designs the same cutoffs at that rate from the start.
      auto fresh = std::make_unique<KalvixLevrider>();
      KalvixLevriderTestAccess f(*fresh);
      f.SetSampleRate(rate);
      Set(*fresh, kRefHpf, c.highPassHz);
      Set(*fresh, kRefLpf, c.lowPassHz);
      const Dsp::BiquadCoefficients& hp = a.HighPass().GetStage(0).target;
      const Dsp::BiquadCoefficients& lp = a.LowPass().GetStage(0).target;
      EXPECT_EQ(std::memcmp(&hp, &f.HighPass().GetStage(0).target, sizeof hp), 0) << rate;
      EXPECT_EQ(std::memcmp(&lp, &f.LowPass().GetStage(0).target, sizeof lp), 0) << rate;
    }
  }
}

TEST(GainEngineReset, EmptiesTheHistoriesAndKeepsTheDetectorsAndFilters)
{
  auto plug = std::make_unique<KalvixLevrider>();
  KalvixLevriderTestAccess a(*plug);
  Block b = Block::Random(1000, 13);
  b.Run(*plug);
  const double gain = a.Gain(), main = a.MainEnvelope().value, ref = a.RefEnvelope().value;
  const double smooth = a.RatioSmoother().value, w1 = a.LowPass().GetHistory(1, 0).w1;
  const double current = a.HighPass().GetStage(0).current.b0;
  a.SetSampleRate(96000.);
  plug->ResetProcessing();
  EXPECT_EQ(a.GainHistory().mSize, 9600);
  EXPECT_EQ(a.GainHistory().mPos, 0);
  EXPECT_EQ(a.LevelHistory().mPos, 0);
  EXPECT_EQ(a.GainHistory().mData[0], 0.);
  EXPECT_EQ(a.Gain(), gain);
  EXPECT_EQ(a.MainEnvelope().value, main);
  EXPECT_EQ(a.RefEnvelope().value, ref);
  EXPECT_EQ(a.RatioSmoother().value, smooth);
  EXPECT_EQ(a.LowPass().GetHistory(1, 0).w1, w1);
  EXPECT_EQ(a.HighPass().GetStage(0).current.b0, current);
}

// The engine against the whole-block model, bit for bit, on both filter paths, for block lengths
// below, at and above the engine's internal part size, and with the programme identical on both
// sides (the left side-chain then serves both roles).
struct ModelCase
{
  const char* name;
  int refSource;
  int peak;
  bool reverse;
  double gainRangePct;
  bool monoProgramme;
  bool sharedSideChain;
  double gainLevelDb = 0.;
  double gateDb = -30.;
  bool twoSmootherCoefficients = false; // a state the plug-in never makes, run by the general loop
};

void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.name; }

class GainEngineAgainstModel : public ::testing::TestWithParam<std::tuple<ModelCase, bool>>
{
};

TEST_P(GainEngineAgainstModel, SameNumbersAsTheWholeBlockModel)
{
  const ModelCase c = std::get<0>(GetParam());
  Dsp::ScopedSse3Override path(std::get<1>(GetParam()));
  auto plug = std::make_unique<KalvixLevrider>();
  KalvixLevriderTestAccess a(*plug);
  a.SetSampleRate(48000.);
  plug->ResetProcessing();
  Set(*plug, kRefSource, c.refSource);
  Set(*plug, kPeakRms, c.peak);
  Set(*plug, kReverse, c.reverse ? 1. : 0.);
  Set(*plug, kGainRange, c.gainRangePct);
  Set(*plug, kRefHpf, 150.);
  Set(*plug, kGateLevel, c.gateDb);
  Set(*plug, kGainLevel, c.gainLevelDb);
  Set(*plug, kRefAttack, 20.);
  Set(*plug, kMainRelease, 50.);
  if (c.twoSmootherCoefficients) a.RatioSmoother().releaseCoef = std::exp(-1. / (44100 * 0.05));
  EngineModel model(*plug);

  const int sizes[] = {64, 512, 1, 1500, 4096, 0, 513, 777};
  unsigned seed = 100;
  double hpf = 150., lpf = 20000.;
  for (int n : sizes)
  {
    SCOPED_TRACE(n);
    // Both filters redesigned before every block: on the vector path the glide spans the whole
    // block, across the engine's internal parts.
    hpf += 40.;
    lpf -= 1000.;
    Set(*plug, kRefHpf, hpf);
    Set(*plug, kRefLpf, lpf);
    model.hp.SetNormalizedCutoff(EngineMath::NormalizedCutoff(hpf, 48000.));
    model.lp.SetNormalizedCutoff(EngineMath::NormalizedCutoff(lpf, 48000.));
    Block b = Block::Random(n, seed += 10, 0.3, 0.8);
    if (c.monoProgramme) b.in[1] = b.in[0];
    if (c.sharedSideChain) b.inputs[3] = b.inputs[2];
    // Quiet stretches exercise the silence and gate branches.
    for (int i = 0; i < n; i += 5) b.in[0][static_cast<size_t>(i)] *= 0.01;
    if (c.monoProgramme) b.in[1] = b.in[0];
    std::vector<double> sc2 = b.in[2], sc3 = b.in[3];
    std::vector<double> out0(static_cast<size_t>(n)), out1(static_cast<size_t>(n));
    model.Process(b.in[0].data(), b.in[1].data(), sc2.data(), c.sharedSideChain ? sc2.data() : sc3.data(), out0.data(),
                  out1.data(), n);
    b.Run(*plug);
    ASSERT_EQ(b.out[0], out0);
    ASSERT_EQ(b.out[1], out1);
  }
  EXPECT_EQ(a.Gain(), model.gain);
  EXPECT_EQ(a.MainEnvelope().value, model.main.value);
  EXPECT_EQ(a.RefEnvelope().value, model.ref.value);
  EXPECT_EQ(a.RatioSmoother().value, model.smooth.value);
  EXPECT_EQ(a.LowPass().GetHistory(1, 0).w1, model.lp.GetHistory(1, 0).w1);
  EXPECT_EQ(a.HighPass().GetStage(0).current.fb1, model.hp.GetStage(0).current.fb1);
  EXPECT_EQ(a.GainHistory().mPos, model.pos);
  EXPECT_EQ(std::vector<double>(a.GainHistory().mData, a.GainHistory().mData + a.GainHistory().mSize), model.gainHist);
  EXPECT_EQ(std::vector<double>(a.LevelHistory().mData, a.LevelHistory().mData + a.LevelHistory().mSize),
            model.levelHist);
  EXPECT_EQ(plug->GetParam(kGain)->Value(), model.gainParam.Value());
  EXPECT_GT(model.reports, 0);
}

INSTANTIATE_TEST_SUITE_P(
  Modes, GainEngineAgainstModel,
  ::testing::Combine(::testing::Values(ModelCase{"ExternalRms", 0, 0, false, 50., false, false},
                                       ModelCase{"ExternalPeakReverse", 0, 1, true, 80., false, false},
                                       ModelCase{"InternalPeak", 1, 1, false, 50., false, false},
                                       ModelCase{"InternalRmsReverse", 1, 0, true, 100., false, false},
                                       ModelCase{"MonoProgramme", 0, 0, false, 50., true, false},
                                       ModelCase{"SharedSideChain", 0, 1, false, 100., false, true},
                                       ModelCase{"ExternalLevelAndRange", 0, 0, false, 30., false, false, -7.5},
                                       ModelCase{"InternalLowGate", 1, 1, false, 50., false, false, 4., -47.},
                                       ModelCase{"GeneralLoop", 0, 0, true, 70., false, false, 2., -30., true}),
                     ::testing::Bool()),
  [](const testing::TestParamInfo<std::tuple<ModelCase, bool>>& info) {
    return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Vector" : "PerSample");
  });

TEST(GainEngineChannels, IdenticalProgrammeIgnoresTheRightSideChain)
{
  auto run = [](bool identical, double rightSideChain) {
    auto plug = std::make_unique<KalvixLevrider>();
    Set(*plug, kPeakRms, 1.);
    Block b = Block::Random(2000, 7, 0.3, 0.5);
    b.in[1] = b.in[0];
    if (!identical) b.in[1][1999] += 1e-3; // one differing sample, at the very end
    b.in[3].assign(b.in[3].size(), rightSideChain);
    b.Run(*plug);
    return b.out[0];
  };
  EXPECT_EQ(run(true, 0.), run(true, 0.9));
  EXPECT_NE(run(false, 0.), run(false, 0.9));
}

TEST(GainEngineChannels, HostBuffersAreLeftAsTheyCameAndInPlaceMatchesOutOfPlace)
{
  auto outOfPlace = std::make_unique<KalvixLevrider>();
  auto inPlace = std::make_unique<KalvixLevrider>();
  Block b = Block::Random(1200, 21);
  const Block original = b;
  b.Run(*outOfPlace);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(b.in[c], original.in[c]) << "input " << c;

  Block c = original;
  c.outputs[0] = c.inputs[0];
  c.outputs[1] = c.inputs[1];
  c.Run(*inPlace);
  EXPECT_EQ(c.in[0], b.out[0]);
  EXPECT_EQ(c.in[1], b.out[1]);
  EXPECT_EQ(c.in[2], original.in[2]);
  EXPECT_EQ(c.in[3], original.in[3]);
}

TEST(GainEngineChannels, MissingSideChainReadsAsSilenceAndEmptyOrNegativeBlocksDoNothing)
{
  auto withZeros = std::make_unique<KalvixLevrider>();
  auto withNull = std::make_unique<KalvixLevrider>();
  Block z = Block::Random(600, 31);
  z.in[2].assign(600, 0.);
  z.in[3].assign(600, 0.);
  Block n = Block::Random(600, 31);
  n.inputs[2] = nullptr;
  n.inputs[3] = nullptr;
  z.Run(*withZeros);
  n.Run(*withNull);
  EXPECT_EQ(z.out[0], n.out[0]);

  KalvixLevriderTestAccess a(*withNull);
  const double gain = a.Gain();
  const int pos = a.GainHistory().mPos;
  Block e = Block::Random(4, 41);
  withNull->ProcessAudioBlock(e.inputs, e.outputs, 0);
  withNull->ProcessAudioBlock(e.inputs, e.outputs, -5);
  EXPECT_EQ(a.Gain(), gain);
  EXPECT_EQ(a.GainHistory().mPos, pos);
  EXPECT_EQ(e.out[0], std::vector<double>(4, -99.));
}

// Settled gains: with constant input the envelopes converge and the gain with them.
struct SettleCase
{
  const char* name;
  int refSource;
  double gateDb;
  double programme;
  double sideChain;
  bool reverse;
  double gainRangePct;
  double expected; // negative: the minimum gain, > 10: the maximum gain
};

void PrintTo(const SettleCase& c, std::ostream* os) { *os << c.name; }

class GainEngineSettles : public ::testing::TestWithParam<SettleCase>
{
};

TEST_P(GainEngineSettles, ToTheExpectedGain)
{
  const SettleCase c = GetParam();
  auto plug = std::make_unique<KalvixLevrider>();
  KalvixLevriderTestAccess a(*plug);
  Set(*plug, kRefSource, c.refSource);
  Set(*plug, kGateLevel, c.gateDb);
  Set(*plug, kReverse, c.reverse ? 1. : 0.);
  Set(*plug, kGainRange, c.gainRangePct);
  Set(*plug, kRefAttack, 10.);
  Set(*plug, kRefRelease, 10.);
  Set(*plug, kMainAttack, 10.);
  Set(*plug, kMainRelease, 10.);
  Set(*plug, kPeakRms, 1.); // the ratio itself, not its slower smoothed form
  // An alternating side-chain at 2 kHz passes the reference filters.
  Block b = Block::Constant(44100, c.programme, 0.);
  for (size_t i = 0; i < b.in[2].size(); ++i) b.in[2][i] = b.in[3][i] = std::sin(2. * M_PI * 2000. * i / 44100.) * c.sideChain;
  b.Run(*plug);
  const double expected = c.expected < 0. ? a.MinGain() : (c.expected > 10. ? a.MaxGain() : c.expected);
  EXPECT_NEAR(a.Gain(), expected, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
  Cases, GainEngineSettles,
  ::testing::Values(
    // External, programme below 0.01: both envelopes follow the reference.
    SettleCase{"ExternalSilence", 0, -20., 0.005, 0.5, false, 50., 1.},
    SettleCase{"ExternalSilenceReverseFullRange", 0, -20., 0., 0.5, true, 100., 1.},
    // Internal with the default gate: a programme below 0.1 follows the target.
    SettleCase{"InternalBelowGate", 1, -20., 0.05, 0., false, 50., 1.},
    // Internal, gate at -41 dB, no side-chain: a programme between the gate and 0.01 takes the
    // silent side-chain value and the gain runs to the maximum (the minimum with Reverse).
    SettleCase{"InternalLowGateToMax", 1, -41., 0.009, 0., false, 50., 99.},
    SettleCase{"InternalLowGateReverseToMin", 1, -41., 0.009, 0., true, 50., -1.}),
  [](const testing::TestParamInfo<SettleCase>& info) { return std::string(info.param.name); });

// Gain Range, Reverse and the limits, with envelopes pinned: the reference envelope frozen at a
// level and the programme envelope following its input at once, in Peak mode.
struct GainStepCase
{
  const char* name;
  int refSource;
  double ratio;
  double gainRange;
  bool reverse;
  double maxGain;
  double minGain;
  double expected;
};

void PrintTo(const GainStepCase& c, std::ostream* os) { *os << c.name; }

class GainEngineGainSteps : public ::testing::TestWithParam<GainStepCase>
{
};

TEST_P(GainEngineGainSteps, RangeReverseThenLimitsLowerLast)
{
  const GainStepCase c = GetParam();
  auto plug = std::make_unique<KalvixLevrider>();
  KalvixLevriderTestAccess a(*plug);
  a.PeakMode() = 1;
  a.RefSource() = c.refSource;
  a.GainRange() = c.gainRange;
  a.Reverse() = c.reverse;
  a.MaxGain() = c.maxGain;
  a.MinGain() = c.minGain;
  const double programme = 0.25;
  a.RefEnvelope().attackCoef = a.RefEnvelope().releaseCoef = 1.;
  a.RefEnvelope().value = c.ratio * (programme + 1e-8);
  a.MainEnvelope().attackCoef = a.MainEnvelope().releaseCoef = 0.;
  Block b = Block::Constant(8, programme, 0.);
  b.Run(*plug);
  EXPECT_NEAR(a.Gain(), c.expected, 1e-12);
  EXPECT_NEAR(b.out[0][7], c.expected * programme, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
  Cases, GainEngineGainSteps,
  ::testing::Values(GainStepCase{"ExternalHalfRange", 0, 1.8, 0.5, false, 4., 0.1, 1.4},
                    GainStepCase{"ExternalHalfRangeReverse", 0, 1.8, 0.5, true, 4., 0.1, 1. / 1.4},
                    GainStepCase{"InternalIgnoresRange", 1, 1.8, 0.5, false, 4., 0.1, 1.8},
                    GainStepCase{"InternalReverse", 1, 0.5, 0.5, true, 4., 0.1, 2.},
                    GainStepCase{"UpperLimit", 1, 3., 1., false, 2., 0.5, 2.},
                    GainStepCase{"LowerLimit", 1, 0.2, 1., false, 2., 0.5, 0.5},
                    GainStepCase{"LowerLimitAppliedLast", 1, 1., 1., false, 0.5, 0.8, 0.8},
                    // Limits that are not mirror images show that Reverse comes before them.
                    GainStepCase{"ReverseBeforeTheLimits", 1, 0.2, 1., true, Db(12.), Db(-3.), Db(12.)}),
  [](const testing::TestParamInfo<GainStepCase>& info) { return std::string(info.param.name); });

TEST(GainEngineReadMode, AppliesTheAutomatedGainAndFreezesDetection)
{
  auto plug = std::make_unique<KalvixLevrider>();
  KalvixLevriderTestAccess a(*plug);
  a.UseLayoutControlIndices();
  auto* editor = new RecordingGraphics(plug.get());
  plug->AttachGraphics(editor);
  editor->calls.clear();
  Block warm = Block::Random(300, 51);
  warm.Run(*plug);
  const double mainBefore = a.MainEnvelope().value, refBefore = a.RefEnvelope().value;
  const int posBefore = a.GainHistory().mPos;
  const double smoothBefore = a.RatioSmoother().value;
  const double hpW1 = a.HighPass().GetHistory(0, 0).w1;
  editor->calls.clear();

  Set(*plug, kGain, -3.5);
  Set(*plug, kAutomation, 1.);
  Block b = Block::Random(700, 52);
  b.Run(*plug);
  for (size_t i = 0; i < 700; ++i) ASSERT_EQ(b.out[0][i], b.in[0][i] * Db(-3.5));
  EXPECT_EQ(a.Gain(), Db(-3.5));
  EXPECT_EQ(a.MainEnvelope().value, mainBefore);
  EXPECT_EQ(a.RefEnvelope().value, refBefore);
  EXPECT_EQ(a.RatioSmoother().value, smoothBefore);
  EXPECT_EQ(a.GainHistory().mPos, posBefore);
  EXPECT_EQ(a.HighPass().GetHistory(0, 0).w1, hpW1);
  const double n18 = plug->GetParam(kGain)->GetNormalized();
  const auto controls = editor->Calls("control");
  ASSERT_EQ(controls.size(), 2u);
  EXPECT_EQ(controls[0].idx, a.GainTraceControl());
  EXPECT_EQ(controls[1].idx, a.FaderControl());
  EXPECT_EQ(controls[0].value, n18);
  EXPECT_EQ(controls[1].value, n18);
  EXPECT_EQ(editor->Calls("dirty").size(), 1u);

  // An empty block still refreshes the editor, and nothing else.
  editor->calls.clear();
  plug->ProcessAudioBlock(b.inputs, b.outputs, 0);
  EXPECT_EQ(editor->Calls("control").size(), 2u);
}

// The report at the wrap of the gain history.
struct ReportCase
{
  const char* name;
  double gainEntry;
  double levelEntry;
  double expectedGainDb; // NaN: "Gain" unchanged
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class GainEngineReport : public ::testing::TestWithParam<ReportCase>
{
};

TEST_P(GainEngineReport, SetsGainFromTheFirstEntryOfTheCycle)
{
  const ReportCase c = GetParam();
  auto plug = std::make_unique<RecordingPlug>();
  KalvixLevriderTestAccess a(*plug);
  a.UseLayoutControlIndices();
  auto* editor = new RecordingGraphics(plug.get());
  plug->AttachGraphics(editor);
  editor->calls.clear();
  Set(*plug, kGain, 1.5);
  GainBuffer& g = a.GainHistory();
  GainBuffer& l = a.LevelHistory();
  g.mData[0] = c.gainEntry;
  l.mData[0] = c.levelEntry;
  g.mPos = l.mPos = g.mSize - 1; // the next sample completes the cycle
  Block b = Block::Random(1, 61);
  b.Run(*plug);

  if (std::isnan(c.expectedGainDb))
    EXPECT_EQ(plug->GetParam(kGain)->Value(), 1.5);
  else
    EXPECT_NEAR(plug->GetParam(kGain)->Value(), c.expectedGainDb, 1e-9);
  const auto controls = editor->Calls("control");
  ASSERT_EQ(controls.size(), 3u);
  const double n18 = plug->GetParam(kGain)->GetNormalized();
  EXPECT_EQ(controls[0].idx, a.GainTraceControl());
  EXPECT_EQ(controls[0].value, n18);
  EXPECT_EQ(controls[1].idx, a.LevelTraceControl());
  EXPECT_NEAR(controls[1].value, std::sqrt(c.levelEntry), 1e-15);
  EXPECT_EQ(controls[2].idx, a.FaderControl());
  EXPECT_EQ(controls[2].value, n18);
  EXPECT_EQ(editor->Calls("dirty").size(), 1u);
  EXPECT_TRUE(plug->hostCalls.empty()); // host id unknown
}

INSTANTIATE_TEST_SUITE_P(
  Cases, GainEngineReport,
  ::testing::Values(ReportCase{"Double", 2.0, 0.5, std::log(2.) * 8.685889638065037},
                    ReportCase{"Cut", 0.5, 0.01, std::log(0.5) * 8.685889638065037},
                    ReportCase{"ClampedToRange", 10., 0.5, 12.},
                    ReportCase{"QuietReferenceLeavesGain", 2.0, 0.001, std::nan("")},
                    ReportCase{"SilentReferenceLeavesGain", 2.0, 0., std::nan("")}),
  [](const testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

struct HostCase
{
  const char* hostName;
  double automation;
  bool expectMessages;
};

void PrintTo(const HostCase& c, std::ostream* os)
{
  *os << (c.hostName ? c.hostName : "no host") << " automation " << c.automation;
}

class GainEngineHostReport : public ::testing::TestWithParam<HostCase>
{
};

TEST_P(GainEngineHostReport, OnlyReaperAndLogicHearFromTheAudioThreadInWriteMode)
{
  const HostCase c = GetParam();
  auto plug = std::make_unique<RecordingPlug>();
  KalvixLevriderTestAccess a(*plug);
  if (c.hostName) plug->SetHost(c.hostName);
  Set(*plug, kAutomation, c.automation);
  a.GainHistory().mData[0] = 2.;
  a.LevelHistory().mData[0] = 0.5;
  a.GainHistory().mPos = a.LevelHistory().mPos = 511;
  Block b = Block::Random(1, 71);
  b.Run(*plug);
  if (!c.expectMessages)
  {
    EXPECT_TRUE(plug->hostCalls.empty());
    return;
  }
  ASSERT_EQ(plug->hostCalls.size(), 3u);
  EXPECT_EQ(plug->hostCalls[0].what, "begin");
  EXPECT_EQ(plug->hostCalls[1].what, "inform");
  EXPECT_EQ(plug->hostCalls[2].what, "end");
  for (const HostCall& h : plug->hostCalls) EXPECT_EQ(h.idx, kGain);
  EXPECT_EQ(plug->hostCalls[1].value, plug->GetParam(kGain)->GetNormalized());
}

INSTANTIATE_TEST_SUITE_P(Hosts, GainEngineHostReport,
                         ::testing::Values(HostCase{"REAPER", 2., true}, HostCase{"rEaPeR64", 2., true},
                                           HostCase{"Logic Pro X", 2., true}, HostCase{"Cubase Reaper", 2., false},
                                           HostCase{"Logic Live", 2., false}, HostCase{"Ardour", 2., false},
                                           HostCase{nullptr, 2., false}, HostCase{"REAPER", 0., false}), PrintedName());

TEST(GainEngineHostReport, HostIdsOfTheNames)
{
  EXPECT_EQ(LookUpHost("REAPER"), 1);
  EXPECT_EQ(LookUpHost("Logic Pro"), 21);
  EXPECT_NE(LookUpHost("cubase with reaper"), 1);
  EXPECT_NE(LookUpHost("cubase with reaper"), 21);
}

// A host that sends NaN or infinity must not leave the engine stuck: once the input is finite
// again the detectors, the filters and the gain come back.
TEST(GainEngineBadInput, RecoversFromNonFiniteSamples)
{
  for (bool vector : {false, true})
  {
    SCOPED_TRACE(vector ? "vector" : "per-sample");
    Dsp::ScopedSse3Override path(vector);
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
    for (double value : bad)
    {
      SCOPED_TRACE(value);
      auto plug = std::make_unique<KalvixLevrider>();
      auto clean = std::make_unique<KalvixLevrider>();
      KalvixLevriderTestAccess a(*plug);
      Block warm = Block::Random(2000, 81);
      warm.Run(*plug);
      Block warmClean = Block::Random(2000, 81);
      warmClean.Run(*clean);

      Block hit = Block::Random(1000, 82);
      Block hitClean = Block::Random(1000, 82);
      for (int c = 0; c < 4; ++c)
      {
        hit.in[c][100 + 37 * static_cast<size_t>(c)] = value;
        hitClean.in[c][100 + 37 * static_cast<size_t>(c)] = 0.;
      }
      hit.Run(*plug);
      hitClean.Run(*clean);
      // Only the bad programme samples themselves come out non-finite.
      for (size_t i = 0; i < 1000; ++i)
      {
        if (i != 100)
        {
          ASSERT_TRUE(std::isfinite(hit.out[0][i])) << i;
        }
        if (i != 137)
        {
          ASSERT_TRUE(std::isfinite(hit.out[1][i])) << i;
        }
      }
      for (EnvelopeFollower* e : {&a.MainEnvelope(), &a.RefEnvelope(), &a.RatioSmoother()})
        EXPECT_TRUE(std::isfinite(e->value));
      EXPECT_TRUE(a.HighPass().HistoryIsFinite());
      EXPECT_TRUE(a.LowPass().HistoryIsFinite());

      Block after = Block::Random(44100, 83);
      after.Run(*plug);
      Block afterClean = Block::Random(44100, 83);
      afterClean.Run(*clean);
      for (size_t i = 0; i < after.out[0].size(); ++i) ASSERT_TRUE(std::isfinite(after.out[0][i]));
      EXPECT_GE(a.Gain(), a.MinGain());
      EXPECT_LE(a.Gain(), a.MaxGain());
      // A second later the gain is back with that of an engine that never saw the bad samples.
      EXPECT_NEAR(a.Gain(), KalvixLevriderTestAccess(*clean).Gain(), 1e-3);
    }
  }
}

// A cutoff above half the sample rate (20 kHz at 11025) would make the first-order design
// unstable; the engine holds it below.
TEST(GainEngineBadInput, LowSampleRateKeepsTheReferenceFiltersStable)
{
  auto plug = std::make_unique<KalvixLevrider>();
  KalvixLevriderTestAccess a(*plug);
  a.SetSampleRate(11025.);
  plug->ResetProcessing();
  Set(*plug, kRefLpf, 20000.);
  Set(*plug, kRefHpf, 3000.);
  for (int k = 0; k < 4; ++k)
  {
    Block b = Block::Random(11025, 90 + k);
    b.Run(*plug);
    for (double x : b.out[0]) ASSERT_TRUE(std::isfinite(x));
  }
  EXPECT_LT(std::fabs(a.LowPass().GetHistory(0, 0).w1), 100.);
  EXPECT_LT(std::fabs(a.LowPass().GetStage(0).target.fb1), 1.);
  EXPECT_LT(std::fabs(a.HighPass().GetStage(0).target.fb1), 1.);
}
