// Flush-to-zero around processing: the guard sets the bits and gives the caller's control register
// back, and the engine's output for normal input is the same to the bit with and without it.
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "CpuFeatures.h"
#include "ParameterIds.h"
#include "ScopedFlushDenormals.h"
#include "TestAccess.h"
#include "TestNoise.h"

namespace
{
#if defined(__SSE__)
TEST(ScopedFlushDenormals, SetsTheBitsAndRestoresTheCallersControl)
{
  const unsigned original = _mm_getcsr();
  ASSERT_NE(DenormalFlush::FlushBits() & 0x8000u, 0u);
  // The caller's own settings: the default, flush-to-zero already on, another rounding mode.
  for (unsigned caller : {0x1F80u, 0x9F80u, 0x3F80u})
  {
    _mm_setcsr(caller);
    {
      const ScopedFlushDenormals outer;
      EXPECT_EQ(_mm_getcsr(), caller | DenormalFlush::FlushBits()) << caller;
      {
        const ScopedFlushDenormals inner;
        EXPECT_EQ(_mm_getcsr(), caller | DenormalFlush::FlushBits()) << caller;
      }
      EXPECT_EQ(_mm_getcsr(), caller | DenormalFlush::FlushBits()) << caller;
    }
    EXPECT_EQ(_mm_getcsr(), caller) << caller;
  }
  _mm_setcsr(original);
}
#endif

// Programme left and right, side-chain left and right; the two outputs.
struct Channels
{
  std::vector<double> in[4], out[2];

  Channels(int n, unsigned seed, double scale)
  {
    for (int c = 0; c < 4; ++c) in[c] = Noise(static_cast<size_t>(n), seed + static_cast<unsigned>(c), scale);
    for (auto& o : out) o.assign(static_cast<size_t>(n), 0.);
  }
  void Run(KalvixLevrider& plug)
  {
    double* inputs[4] = {in[0].data(), in[1].data(), in[2].data(), in[3].data()};
    double* outputs[2] = {out[0].data(), out[1].data()};
    plug.ProcessAudioBlock(inputs, outputs, static_cast<int>(in[0].size()));
  }
};

struct FlushCase
{
  const char* name;
  bool vectorPath;
  int refSource;
  int peak;
};

class DenormalFlushEngineTest : public ::testing::TestWithParam<FlushCase>
{
};

TEST_P(DenormalFlushEngineTest, NormalInputGivesTheSameOutputToTheBit)
{
  const FlushCase& c = GetParam();
  const Dsp::ScopedSse3Override path(c.vectorPath);
  auto plain = std::make_unique<KalvixLevrider>();
  auto flushed = std::make_unique<KalvixLevrider>();
  for (KalvixLevrider* plug : {plain.get(), flushed.get()})
  {
    plug->RestorePreset(0);
    plug->GetParam(kRefSource)->SetValue(c.refSource);
    plug->HandleParamChange(kRefSource, false);
    plug->GetParam(kPeakRms)->SetValue(c.peak);
    plug->HandleParamChange(kPeakRms, false);
  }
  // Loud, quiet and silent stretches: the followers decay towards the smallest normal values.
  const double scales[] = {0.5, 0.001, 0., 1e-6, 0.8, 0.};
  unsigned seed = 1;
  for (double scale : scales)
  {
    Channels a(3000, seed, scale), b(3000, seed, scale);
    seed += 4;
    a.Run(*plain);
    {
      const ScopedFlushDenormals flush;
      b.Run(*flushed);
    }
    for (int ch = 0; ch < 2; ++ch)
      ASSERT_EQ(std::memcmp(a.out[ch].data(), b.out[ch].data(), a.out[ch].size() * sizeof(double)), 0)
        << "scale " << scale << " channel " << ch;
  }
}

TEST_P(DenormalFlushEngineTest, DenormalInputGivesFiniteOutput)
{
  const FlushCase& c = GetParam();
  const Dsp::ScopedSse3Override path(c.vectorPath);
  auto plug = std::make_unique<KalvixLevrider>();
  plug->RestorePreset(0);
  Channels block(4096, 7, 1e-310);
  const ScopedFlushDenormals flush;
  for (int i = 0; i < 3; ++i)
  {
    block.Run(*plug);
    for (const auto& out : block.out)
      for (double x : out) ASSERT_TRUE(std::isfinite(x));
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, DenormalFlushEngineTest,
                         ::testing::Values(FlushCase{"per_sample_external_rms", false, 0, 0},
                                           FlushCase{"vector_external_rms", true, 0, 0},
                                           FlushCase{"per_sample_internal_peak", false, 1, 1},
                                           FlushCase{"vector_internal_peak", true, 1, 1}),
                         [](const ::testing::TestParamInfo<FlushCase>& info) { return std::string(info.param.name); });
} // namespace
