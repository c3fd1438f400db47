#include "RefFilterCascade.h"

namespace Dsp
{
GlideSteps ComputeGlideSteps(const CascadeStage& stage, size_t frameCount)
{
  const double inv = 1. / static_cast<double>(frameCount);
  const BiquadCoefficients& t = stage.target;
  const BiquadCoefficients& c = stage.current;
  GlideSteps steps;
  steps.fb1 = (t.fb1 - c.fb1) * inv;
  steps.fb2 = (t.fb2 - c.fb2) * inv;
  steps.b0 = (t.b0 - c.b0) * inv;
  steps.b1 = (t.b1 - c.b1) * inv;
  steps.b2 = (t.b2 - c.b2) * inv;
  return steps;
}

void RunStereoStageRampedScalar(size_t frameCount, double* samples, int frameGap, CascadeStage& stage,
                                const GlideSteps& steps, StageHistory* history)
{
  BiquadCoefficients cur = stage.current;
  const double targetFb1 = stage.target.fb1;
  double w1[2] = {history[0].w1, history[1].w1};
  double w2[2] = {history[0].w2, history[1].w2};
  const size_t stride = static_cast<size_t>(2 + frameGap);
  for (size_t i = 0; i < frameCount; ++i, samples += stride)
  {
    // Only feedback 1 decides whether the set is still moving (a NaN counts as moving).
    if (cur.fb1 != targetFb1)
    {
      cur.fb1 += steps.fb1;
      cur.fb2 += steps.fb2;
      cur.b0 += steps.b0;
      cur.b1 += steps.b1;
      cur.b2 += steps.b2;
    }
    for (int c = 0; c < 2; ++c)
    {
      const double x = samples[c] + kVectorInputOffset;
      const double w = cur.fb1 * w1[c] + cur.fb2 * w2[c] + x + kStageDenormalGuard;
      const double y = cur.b0 * w + cur.b1 * w1[c] + cur.b2 * w2[c];
      w2[c] = w1[c];
      w1[c] = w;
      samples[c] = y;
    }
  }
  stage.current = cur;
  for (int c = 0; c < 2; ++c)
  {
    history[c].w1 = w1[c];
    history[c].w2 = w2[c];
  }
}

void RunStereoStageRamped(size_t frameCount, double* samples, int frameGap, CascadeStage& stage,
                          const GlideSteps& steps, StageHistory* history)
{
  StereoStageKernel<true> kernel(stage, history, steps, true);
  const size_t stride = static_cast<size_t>(2 + frameGap);
  for (size_t i = 0; i < frameCount; ++i, samples += stride) kernel.Tick(samples[0], samples[1]);
  kernel.Store(stage, history);
}
} // namespace Dsp
