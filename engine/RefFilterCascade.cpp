#include "RefFilterCascade.h"

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define KALVIX_TWO_LANE_SSE2 1
#endif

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

#if defined(KALVIX_TWO_LANE_SSE2)
void RunStereoStageRamped(size_t frameCount, double* samples, int frameGap, CascadeStage& stage,
                          const GlideSteps& steps, StageHistory* history)
{
  // Both lanes of every coefficient register hold the same value: one lane per channel.
  __m128d fb1 = _mm_set1_pd(stage.current.fb1);
  __m128d fb2 = _mm_set1_pd(stage.current.fb2);
  __m128d b0 = _mm_set1_pd(stage.current.b0);
  __m128d b1 = _mm_set1_pd(stage.current.b1);
  __m128d b2 = _mm_set1_pd(stage.current.b2);
  const __m128d sFb1 = _mm_set1_pd(steps.fb1);
  const __m128d sFb2 = _mm_set1_pd(steps.fb2);
  const __m128d sB0 = _mm_set1_pd(steps.b0);
  const __m128d sB1 = _mm_set1_pd(steps.b1);
  const __m128d sB2 = _mm_set1_pd(steps.b2);
  const double targetFb1 = stage.target.fb1;
  const __m128d offset = _mm_set1_pd(kVectorInputOffset);
  const __m128d guard = _mm_set1_pd(kStageDenormalGuard);
  __m128d w1 = _mm_set_pd(history[1].w1, history[0].w1);
  __m128d w2 = _mm_set_pd(history[1].w2, history[0].w2);
  const size_t stride = static_cast<size_t>(2 + frameGap);

  for (size_t i = 0; i < frameCount; ++i, samples += stride)
  {
    if (_mm_cvtsd_f64(fb1) != targetFb1)
    {
      fb1 = _mm_add_pd(fb1, sFb1);
      fb2 = _mm_add_pd(fb2, sFb2);
      b0 = _mm_add_pd(b0, sB0);
      b1 = _mm_add_pd(b1, sB1);
      b2 = _mm_add_pd(b2, sB2);
    }
    const __m128d x = _mm_add_pd(_mm_loadu_pd(samples), offset);
    const __m128d w =
      _mm_add_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(fb1, w1), _mm_mul_pd(fb2, w2)), x), guard);
    const __m128d y = _mm_add_pd(_mm_add_pd(_mm_mul_pd(b0, w), _mm_mul_pd(b1, w1)), _mm_mul_pd(b2, w2));
    w2 = w1;
    w1 = w;
    _mm_storeu_pd(samples, y);
  }

  stage.current.fb1 = _mm_cvtsd_f64(fb1);
  stage.current.fb2 = _mm_cvtsd_f64(fb2);
  stage.current.b0 = _mm_cvtsd_f64(b0);
  stage.current.b1 = _mm_cvtsd_f64(b1);
  stage.current.b2 = _mm_cvtsd_f64(b2);
  double lanes[2];
  _mm_storeu_pd(lanes, w1);
  history[0].w1 = lanes[0];
  history[1].w1 = lanes[1];
  _mm_storeu_pd(lanes, w2);
  history[0].w2 = lanes[0];
  history[1].w2 = lanes[1];
}
#else
void RunStereoStageRamped(size_t frameCount, double* samples, int frameGap, CascadeStage& stage,
                          const GlideSteps& steps, StageHistory* history)
{
  RunStereoStageRampedScalar(frameCount, samples, frameGap, stage, steps, history);
}
#endif
} // namespace Dsp
