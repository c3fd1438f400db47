// The reference filters: design targets, the per-sample path, the two-lane gliding path and the
// split of a block into parts.
#include <cmath>
#include <complex>
#include <ostream>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "ParamNames.h"
#include "RefFilterCascade.h"
#include "TestNoise.h"

namespace
{
using Dsp::BiquadCoefficients;

// Direct form II of one section, written out from the textbook recursion.
struct DirectForm2
{
  BiquadCoefficients k;
  double w1 = 0., w2 = 0.;
  double Tick(double x)
  {
    const double w = x + k.fb1 * w1 + k.fb2 * w2 + 1e-25;
    const double y = k.b0 * w + k.b1 * w1 + k.b2 * w2;
    w2 = w1;
    w1 = w;
    return y;
  }
};

// The gliding two-channel section, one frame at a time.
struct GlideModel
{
  double cur[5] = {0, 0, 0, 0, 0};
  double tgt[5] = {0, 0, 0, 0, 0};
  double w1[2] = {0, 0}, w2[2] = {0, 0};

  void Block(double* frames, size_t n)
  {
    if (n == 0) return;
    double step[5];
    for (int k = 0; k < 5; ++k) step[k] = (tgt[k] - cur[k]) * (1. / static_cast<double>(n));
    for (size_t i = 0; i < n; ++i)
    {
      if (cur[0] != tgt[0])
        for (int k = 0; k < 5; ++k) cur[k] += step[k];
      for (int c = 0; c < 2; ++c)
      {
        const double x = frames[2 * i + c] + 1e-18;
        const double w = cur[0] * w1[c] + cur[1] * w2[c] + x + 1e-25;
        frames[2 * i + c] = cur[2] * w + cur[3] * w1[c] + cur[4] * w2[c];
        w2[c] = w1[c];
        w1[c] = w;
      }
    }
  }
};

void SetTargets(GlideModel& model, const BiquadCoefficients& k)
{
  const double t[5] = {k.fb1, k.fb2, k.b0, k.b1, k.b2};
  for (int i = 0; i < 5; ++i) model.tgt[i] = t[i];
}

template <class Filter> BiquadCoefficients Targets(const Filter& f)
{
  return f.GetStage(0).target;
}

template <class Filter> BiquadCoefficients Current(const Filter& f)
{
  return f.GetStage(0).current;
}

// |H(e^jw)| of a designed section.
double Magnitude(const BiquadCoefficients& k, double omega)
{
  const std::complex<double> z1 = std::polar(1., -omega);
  const std::complex<double> num = k.b0 + k.b1 * z1 + k.b2 * z1 * z1;
  const std::complex<double> den = 1. - k.fb1 * z1 - k.fb2 * z1 * z1;
  return std::abs(num / den);
}
} // namespace

struct DesignCase
{
  bool highPass;
  double hz;
  double rate;
  double Cutoff() const { return hz / rate; }
};

void PrintTo(const DesignCase& c, std::ostream* os)
{
  *os << (c.highPass ? "high-pass " : "low-pass ") << c.hz << " Hz at " << c.rate;
}

class FilterDesign : public ::testing::TestWithParam<DesignCase>
{
};

TEST_P(FilterDesign, TargetsFollowTheBilinearFirstOrderDesign)
{
  const DesignCase c = GetParam();
  BiquadCoefficients k;
  if (c.highPass)
  {
    Dsp::ButterHighPass<1, 2> f;
    EXPECT_EQ(f.GetNumStages(), 0);
    f.SetNormalizedCutoff(c.Cutoff());
    EXPECT_EQ(f.GetNumStages(), 1);
    k = Targets(f);
  }
  else
  {
    Dsp::ButterLowPass<1, 2> f;
    f.SetNormalizedCutoff(c.Cutoff());
    k = Targets(f);
  }
  const double K = std::tan(M_PI * c.Cutoff());
  const double p = (1. - K) / (1. + K);
  EXPECT_NEAR(k.fb1, p, 1e-14);
  EXPECT_EQ(k.fb2, 0.);
  EXPECT_EQ(k.b2, 0.);
  if (c.highPass)
  {
    EXPECT_NEAR(k.b0, -1. / (1. + K), 1e-14);
    EXPECT_NEAR(k.b1, 1. / (1. + K), 1e-14);
    EXPECT_LT(k.b0, 0.);
    EXPECT_GT(k.b1, 0.);
    EXPECT_NEAR(Magnitude(k, M_PI), 1., 1e-12); // unity at Nyquist
    EXPECT_NEAR(Magnitude(k, 0.), 0., 1e-12);   // blocks DC
  }
  else
  {
    EXPECT_NEAR(k.b0, K / (1. + K), 1e-14);
    EXPECT_EQ(k.b0, k.b1);
    EXPECT_NEAR(Magnitude(k, 0.), 1., 1e-12);   // unity at DC
    EXPECT_NEAR(Magnitude(k, M_PI), 0., 1e-12); // blocks Nyquist
  }
  // -3 dB at the cutoff.
  EXPECT_NEAR(Magnitude(k, 2. * M_PI * c.Cutoff()), std::sqrt(0.5), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cutoffs, FilterDesign,
                         ::testing::Values(DesignCase{true, 100., 44100.}, DesignCase{true, 3000., 48000.},
                                           DesignCase{true, 20., 11025.}, DesignCase{false, 20000., 44100.},
                                           DesignCase{false, 3000., 48000.}, DesignCase{false, 4900., 10000.}),
                         PrintedName());

TEST(FilterPerSamplePath, EqualsDirectFormTwoOfTheTargetsFromTheFirstSample)
{
  Dsp::ScopedSse3Override scalar(false);
  Dsp::ButterHighPass<1, 2> hp;
  hp.SetNormalizedCutoff(250. / 44100.);
  DirectForm2 left{Targets(hp)}, right{Targets(hp)};
  std::vector<double> frames = Noise(2 * 700, 1);
  std::vector<double> expected = frames;
  for (size_t i = 0; i < 700; ++i)
  {
    expected[2 * i] = left.Tick(expected[2 * i]);
    expected[2 * i + 1] = right.Tick(expected[2 * i + 1]);
  }
  hp.ProcessCascade(300, frames.data(), 0);
  hp.ProcessCascade(400, frames.data() + 600, 0);
  EXPECT_EQ(frames, expected);
  EXPECT_EQ(Current(hp).b0, 0.); // the current set belongs to the vector path alone
  EXPECT_EQ(hp.GetHistory(1, 0).w1, right.w1);
}

TEST(FilterPerSamplePath, RedesignTakesEffectAtTheNextSample)
{
  Dsp::ScopedSse3Override scalar(false);
  Dsp::ButterLowPass<1, 2> lp;
  lp.SetNormalizedCutoff(0.1);
  DirectForm2 model[2] = {{Targets(lp)}, {Targets(lp)}};
  std::vector<double> frames = Noise(2 * 64, 2);
  std::vector<double> expected = frames;
  lp.ProcessCascade(32, frames.data(), 0);
  lp.SetNormalizedCutoff(0.3);
  lp.ProcessCascade(32, frames.data() + 64, 0);
  for (size_t i = 0; i < 64; ++i)
  {
    if (i == 32) model[0].k = model[1].k = Targets(lp);
    for (int c = 0; c < 2; ++c) expected[2 * i + c] = model[c].Tick(expected[2 * i + c]);
  }
  EXPECT_EQ(frames, expected);
}

TEST(FilterPerSamplePath, HonoursTheFrameGap)
{
  Dsp::ScopedSse3Override scalar(false);
  Dsp::ButterLowPass<1, 2> lp;
  lp.SetNormalizedCutoff(0.2);
  DirectForm2 model{Targets(lp)};
  std::vector<double> frames = {1., 2., 99., 3., 4., 98.};
  lp.ProcessCascade(2, frames.data(), 1);
  EXPECT_EQ(frames[2], 99.);
  EXPECT_EQ(frames[5], 98.);
  EXPECT_EQ(frames[0], model.Tick(1.));
  EXPECT_EQ(frames[3], model.Tick(3.));
}

class FilterBothPaths : public ::testing::TestWithParam<bool>
{
};

TEST_P(FilterBothPaths, UndesignedFilterPassesSamplesThrough)
{
  Dsp::ScopedSse3Override path(GetParam());
  Dsp::ButterHighPass<1, 2> hp;
  std::vector<double> frames = Noise(64, 3);
  const std::vector<double> before = frames;
  hp.ProcessCascade(32, frames.data(), 0);
  EXPECT_EQ(frames, before);
}

TEST_P(FilterBothPaths, EmptyBlockChangesNothing)
{
  Dsp::ScopedSse3Override path(GetParam());
  Dsp::ButterLowPass<1, 2> lp;
  lp.SetNormalizedCutoff(0.2);
  std::vector<double> frames = Noise(16, 4);
  lp.ProcessCascade(8, frames.data(), 0);
  const auto current = Current(lp);
  const auto history = lp.GetHistory(0, 0);
  std::vector<double> more = {5., 6.};
  lp.ProcessCascade(0, more.data(), 0);
  EXPECT_EQ(more, (std::vector<double>{5., 6.}));
  EXPECT_EQ(Current(lp).b0, current.b0);
  EXPECT_EQ(Current(lp).fb1, current.fb1);
  EXPECT_EQ(lp.GetHistory(0, 0).w1, history.w1);
}

// Low-pass at DC and high-pass at Nyquist settle to unit magnitude; the other ends to zero.
TEST_P(FilterBothPaths, SettledGainsAtDcAndNyquist)
{
  Dsp::ScopedSse3Override path(GetParam());
  struct Case
  {
    bool highPass;
    bool nyquist;
    double expected;
  };
  const Case cases[] = {{false, false, 1.}, {false, true, 0.}, {true, false, 0.}, {true, true, -1.}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "highPass " << c.highPass << " nyquist " << c.nyquist);
    Dsp::ButterHighPass<1, 2> hp;
    Dsp::ButterLowPass<1, 2> lp;
    hp.SetNormalizedCutoff(1000. / 44100.);
    lp.SetNormalizedCutoff(5000. / 44100.);
    const size_t n = 4096;
    std::vector<double> frames(2 * n);
    for (size_t i = 0; i < n; ++i) frames[2 * i] = frames[2 * i + 1] = (c.nyquist && (i & 1)) ? -1. : 1.;
    for (int block = 0; block < 4; ++block)
    {
      std::vector<double> work = frames;
      if (c.highPass)
        hp.ProcessCascade(n, work.data(), 0);
      else
        lp.ProcessCascade(n, work.data(), 0);
      if (block == 3)
      {
        // Last frame: input +1 at DC, -1 at Nyquist (odd index).
        const double in = frames[2 * (n - 1)];
        EXPECT_NEAR(work[2 * (n - 1)] / in, c.expected, 1e-6);
        EXPECT_NEAR(work[2 * (n - 1) + 1] / in, c.expected, 1e-6);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, FilterBothPaths, ::testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Vector" : "PerSample"; });

TEST(FilterVectorPath, FirstBlockFadesInFromZero)
{
  Dsp::ScopedSse3Override vector(true);
  Dsp::ButterHighPass<1, 2> hp;
  hp.SetNormalizedCutoff(100. / 44100.);
  const BiquadCoefficients t = Targets(hp);
  GlideModel model;
  SetTargets(model, t);

  const size_t n = 256;
  std::vector<double> frames = Noise(2 * n, 5);
  std::vector<double> expected = frames;
  const double firstIn = frames[0];
  hp.ProcessCascade(n, frames.data(), 0);
  model.Block(expected.data(), n);
  EXPECT_EQ(frames, expected);
  // First frame at 1/n of the targets, from an empty history.
  EXPECT_NEAR(frames[0], (t.b0 / n) * (firstIn + 1e-18 + 1e-25), 1e-15);
  // After the block the current set sits on the targets up to rounding.
  EXPECT_NEAR(Current(hp).fb1, t.fb1, 1e-13);
  EXPECT_NEAR(Current(hp).b0, t.b0, 1e-13);
  EXPECT_NEAR(Current(hp).b1, t.b1, 1e-13);
}

TEST(FilterVectorPath, OneFrameBlockReachesTheTargetsAtOnce)
{
  Dsp::ScopedSse3Override vector(true);
  Dsp::ButterLowPass<1, 2> lp;
  lp.SetNormalizedCutoff(0.25);
  double frame[2] = {1., -1.};
  lp.ProcessCascade(1, frame, 0);
  EXPECT_EQ(Current(lp).fb1, Targets(lp).fb1);
  EXPECT_EQ(Current(lp).b0, Targets(lp).b0);
  EXPECT_EQ(frame[0], Targets(lp).b0 * (1. + 1e-18 + 1e-25));
}

TEST(FilterVectorPath, RedesignGlidesAcrossTheWholeNextBlock)
{
  Dsp::ScopedSse3Override vector(true);
  Dsp::ButterLowPass<1, 2> lp;
  lp.SetNormalizedCutoff(0.05);
  GlideModel model;
  SetTargets(model, Targets(lp));
  std::vector<double> a = Noise(2 * 100, 6), b = Noise(2 * 300, 7);
  std::vector<double> ea = a, eb = b;
  lp.ProcessCascade(100, a.data(), 0);
  model.Block(ea.data(), 100);
  const double fb1Before = Current(lp).fb1;
  lp.SetNormalizedCutoff(0.3);
  SetTargets(model, Targets(lp));
  lp.ProcessCascade(300, b.data(), 0);
  model.Block(eb.data(), 300);
  EXPECT_EQ(a, ea);
  EXPECT_EQ(b, eb);
  EXPECT_NE(fb1Before, Targets(lp).fb1);
  EXPECT_NEAR(Current(lp).fb1, Targets(lp).fb1, 1e-13);
}

// The two-lane code and the scalar code of the gliding stage agree bit for bit, and only feedback
// 1 decides whether the set moves.
TEST(FilterVectorPath, TwoLaneAndScalarStagesAgreeAndFreezeOnFeedbackOne)
{
  struct Case
  {
    const char* name;
    Dsp::CascadeStage stage;
  };
  Dsp::CascadeStage moving;
  moving.target = {0.9, -0.1, 0.3, 0.2, 0.1};
  moving.current = {0.5, 0.2, -0.4, 0.0, 0.3};
  Dsp::CascadeStage frozen = moving;
  frozen.current.fb1 = frozen.target.fb1;
  const Case cases[] = {{"moving", moving}, {"frozen", frozen}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    Dsp::CascadeStage vectorStage = c.stage, scalarStage = c.stage;
    Dsp::StageHistory vh[2] = {{0.1, 0.2}, {-0.3, 0.4}};
    Dsp::StageHistory sh[2] = {{0.1, 0.2}, {-0.3, 0.4}};
    std::vector<double> v = Noise(2 * 50, 8), s = v;
    const Dsp::GlideSteps steps = Dsp::ComputeGlideSteps(c.stage, 50);
    Dsp::RunStereoStageRamped(50, v.data(), 0, vectorStage, steps, vh);
    Dsp::RunStereoStageRampedScalar(50, s.data(), 0, scalarStage, steps, sh);
    EXPECT_EQ(v, s);
    EXPECT_EQ(vh[1].w1, sh[1].w1);
    EXPECT_EQ(vectorStage.current.b2, scalarStage.current.b2);
    if (&c == &cases[1])
    {
      EXPECT_EQ(vectorStage.current.b0, c.stage.current.b0);
      EXPECT_EQ(vectorStage.current.fb2, c.stage.current.fb2);
    }
    else
    {
      EXPECT_NEAR(vectorStage.current.b0, c.stage.target.b0, 1e-14);
    }
  }
}

// A block handed over in parts comes out as the whole block at once, glide included.
TEST(FilterVectorPath, BlockInPartsEqualsTheWholeBlock)
{
  for (bool vector : {false, true})
  {
    SCOPED_TRACE(vector ? "vector" : "per-sample");
    Dsp::ScopedSse3Override path(vector);
    Dsp::ButterHighPass<1, 2> whole, parts;
    whole.SetNormalizedCutoff(0.01);
    parts.SetNormalizedCutoff(0.01);
    std::vector<double> a = Noise(2 * 1000, 9), b = a;
    whole.ProcessCascade(1000, a.data(), 0);
    parts.BeginBlock(1000);
    parts.ProcessBlockPart(512, b.data(), 0);
    parts.ProcessBlockPart(1, b.data() + 1024, 0);
    parts.ProcessBlockPart(487, b.data() + 1026, 0);
    EXPECT_EQ(a, b);
    EXPECT_EQ(Current(whole).fb1, Current(parts).fb1);
  }
}

TEST(FilterInterleave, FramesLeftThenRightAndBackAgain)
{
  const double left[3] = {1., 2., 3.}, right[3] = {-1., -2., -3.};
  double frames[6];
  Dsp::Interleave(3, left, right, frames);
  EXPECT_EQ(std::vector<double>(frames, frames + 6), (std::vector<double>{1., -1., 2., -2., 3., -3.}));
  double l[3], r[3];
  Dsp::Deinterleave(3, frames, l, r);
  EXPECT_EQ(std::vector<double>(l, l + 3), std::vector<double>(left, left + 3));
  EXPECT_EQ(std::vector<double>(r, r + 3), std::vector<double>(right, right + 3));
  // One buffer in both roles keeps the right-hand values.
  double same[3];
  Dsp::Deinterleave(3, frames, same, same);
  EXPECT_EQ(std::vector<double>(same, same + 3), std::vector<double>(right, right + 3));
}
