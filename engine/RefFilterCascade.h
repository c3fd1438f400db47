#pragma once
// The reference filters: Butterworth cascades for interleaved frames whose stages keep a second,
// "current" coefficient set. The two-channel vector path glides the current set to the designed
// one across each block (so a fresh filter fades in and a redesign does not click); the
// per-sample path uses the designed set directly.
#include <cstddef>

#include "CpuFeatures.h"
#include "DspFilters/Butterworth.h"
#include "DspFilters/Interleave.h"

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define KALVIX_TWO_LANE_SSE2 1
#endif

namespace Dsp
{
// Direct form II memory of one stage on one channel: w[n-1] and w[n-2].
struct StageHistory
{
  double w1 = 0.;
  double w2 = 0.;
};

struct CascadeStage
{
  BiquadCoefficients target;  // written by the design only
  BiquadCoefficients current; // starts at zero, moved by the vector path only
};

// Per-frame increments of the current set, fixed for a whole block at its start.
using GlideSteps = BiquadCoefficients;

// x - x is 0 for every finite x and NaN for infinities and NaN.
inline double FiniteOrZero(double x) { return x - x == 0. ? x : 0.; }

constexpr double kStageDenormalGuard = 1e-25;
constexpr double kVectorInputOffset = 1e-18;

// (target - current) / frameCount, from the current values at the start of a block.
GlideSteps ComputeGlideSteps(const CascadeStage& stage, size_t frameCount);

// One stage over packed two-channel frames (stride 2 + frameGap doubles) with the coefficient
// glide; `steps` come from ComputeGlideSteps of the whole block the frames belong to.
void RunStereoStageRamped(size_t frameCount, double* samples, int frameGap, CascadeStage& stage,
                          const GlideSteps& steps, StageHistory* history);
// The same in plain scalar code, frame by frame as written out; RunStereoStageRamped uses
// two-lane instructions where the compiler targets them.
void RunStereoStageRampedScalar(size_t frameCount, double* samples, int frameGap, CascadeStage& stage,
                                const GlideSteps& steps, StageHistory* history);

// One stage over a whole block of packed two-channel frames: the glide spans frameCount frames.
// history points at the stage's two channel histories, left then right.
inline void ProcessStereoStageRamped(size_t frameCount, double* samples, CascadeStage& stage, StageHistory* history)
{
  if (frameCount == 0) return;
  RunStereoStageRamped(frameCount, samples, 0, stage, ComputeGlideSteps(stage, frameCount), history);
}

// One stage on two channels with its state held in locals, for a loop that filters frame by
// frame inside other per-frame work. Vector selects the arithmetic of the gliding two-lane path
// (input offset, glide while feedback 1 differs from its target), otherwise the per-sample path's
// (the designed set, no glide). Gives the same numbers as the block-wise paths above.
#if defined(KALVIX_TWO_LANE_SSE2)
// Both channels in the two lanes of one register; the lanes compute exactly what two scalar
// recursions would.
template <bool Vector> class StereoStageKernel
{
public:
  StereoStageKernel(const CascadeStage& stage, const StageHistory* history, const GlideSteps& steps, bool active)
    : StereoStageKernel(Vector ? stage.current : stage.target, stage.target.fb1, steps, active, history)
  {
  }

  void Tick(double& left, double& right) { Run(_mm_set_pd(right, left), left, right); }

  // As Tick, with a non-finite input sample taken as 0 so that it cannot stay in the memory.
  void TickFiniteInput(double& left, double& right)
  {
    const __m128d x = _mm_set_pd(right, left);
    const __m128d finite = _mm_cmpeq_pd(_mm_sub_pd(x, x), _mm_setzero_pd());
    Run(_mm_and_pd(x, finite), left, right);
  }

  void Store(CascadeStage& stage, StageHistory* history) const
  {
    if (!mActive) return;
    if (Vector)
    {
      stage.current.fb1 = _mm_cvtsd_f64(mFb1);
      stage.current.fb2 = _mm_cvtsd_f64(mFb2);
      stage.current.b0 = _mm_cvtsd_f64(mB0);
      stage.current.b1 = _mm_cvtsd_f64(mB1);
      stage.current.b2 = _mm_cvtsd_f64(mB2);
    }
    history[0].w1 = _mm_cvtsd_f64(mW1);
    history[1].w1 = _mm_cvtsd_f64(_mm_unpackhi_pd(mW1, mW1));
    history[0].w2 = _mm_cvtsd_f64(mW2);
    history[1].w2 = _mm_cvtsd_f64(_mm_unpackhi_pd(mW2, mW2));
  }

private:
  void Run(__m128d x, double& left, double& right)
  {
    if (!mActive) return;
    if (Vector && _mm_cvtsd_f64(mFb1) != mTargetFb1)
    {
      mFb1 = _mm_add_pd(mFb1, mSFb1);
      mFb2 = _mm_add_pd(mFb2, mSFb2);
      mB0 = _mm_add_pd(mB0, mSB0);
      mB1 = _mm_add_pd(mB1, mSB1);
      mB2 = _mm_add_pd(mB2, mSB2);
    }
    __m128d w;
    if (Vector)
    {
      x = _mm_add_pd(x, _mm_set1_pd(kVectorInputOffset));
      w = _mm_add_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(mFb1, mW1), _mm_mul_pd(mFb2, mW2)), x),
                     _mm_set1_pd(kStageDenormalGuard));
    }
    else
    {
      w = _mm_add_pd(_mm_add_pd(_mm_add_pd(x, _mm_mul_pd(mFb1, mW1)), _mm_mul_pd(mFb2, mW2)),
                     _mm_set1_pd(kStageDenormalGuard));
    }
    const __m128d y = _mm_add_pd(_mm_add_pd(_mm_mul_pd(mB0, w), _mm_mul_pd(mB1, mW1)), _mm_mul_pd(mB2, mW2));
    mW2 = mW1;
    mW1 = w;
    left = _mm_cvtsd_f64(y);
    right = _mm_cvtsd_f64(_mm_unpackhi_pd(y, y));
  }

  StereoStageKernel(const BiquadCoefficients& k, double targetFb1, const GlideSteps& steps, bool active,
                    const StageHistory* history)
    : mFb1(_mm_set1_pd(k.fb1)), mFb2(_mm_set1_pd(k.fb2)), mB0(_mm_set1_pd(k.b0)), mB1(_mm_set1_pd(k.b1)),
      mB2(_mm_set1_pd(k.b2)), mSFb1(_mm_set1_pd(steps.fb1)), mSFb2(_mm_set1_pd(steps.fb2)),
      mSB0(_mm_set1_pd(steps.b0)), mSB1(_mm_set1_pd(steps.b1)), mSB2(_mm_set1_pd(steps.b2)), mTargetFb1(targetFb1),
      mActive(active), mW1(_mm_set_pd(history[1].w1, history[0].w1)), mW2(_mm_set_pd(history[1].w2, history[0].w2))
  {
  }

  __m128d mFb1, mFb2, mB0, mB1, mB2;            // coefficient set, the same in both lanes
  const __m128d mSFb1, mSFb2, mSB0, mSB1, mSB2; // glide steps (vector path)
  const double mTargetFb1;
  const bool mActive;
  __m128d mW1, mW2; // lane 0 left, lane 1 right
};
#else
template <bool Vector> class StereoStageKernel;

template <> class StereoStageKernel<false>
{
public:
  StereoStageKernel(const CascadeStage& stage, const StageHistory* history, const GlideSteps&, bool active)
    : mK(stage.target), mActive(active), mW1{history[0].w1, history[1].w1}, mW2{history[0].w2, history[1].w2}
  {
  }

  void TickFiniteInput(double& left, double& right)
  {
    left = FiniteOrZero(left);
    right = FiniteOrZero(right);
    Tick(left, right);
  }

  void Tick(double& left, double& right)
  {
    if (!mActive) return;
    left = Step(left, mW1[0], mW2[0]);
    right = Step(right, mW1[1], mW2[1]);
  }

  void Store(CascadeStage&, StageHistory* history) const
  {
    if (!mActive) return;
    for (int c = 0; c < 2; ++c)
    {
      history[c].w1 = mW1[c];
      history[c].w2 = mW2[c];
    }
  }

private:
  double Step(double x, double& w1, double& w2) const
  {
    const double w = x + mK.fb1 * w1 + mK.fb2 * w2 + kStageDenormalGuard;
    const double y = mK.b0 * w + mK.b1 * w1 + mK.b2 * w2;
    w2 = w1;
    w1 = w;
    return y;
  }

  const BiquadCoefficients mK;
  const bool mActive;
  double mW1[2];
  double mW2[2];
};

template <> class StereoStageKernel<true>
{
public:
  StereoStageKernel(const CascadeStage& stage, const StageHistory* history, const GlideSteps& steps, bool active)
    : mCur(stage.current), mTargetFb1(stage.target.fb1), mSteps(steps), mActive(active),
      mW1{history[0].w1, history[1].w1}, mW2{history[0].w2, history[1].w2}
  {
  }

  void TickFiniteInput(double& left, double& right)
  {
    left = FiniteOrZero(left);
    right = FiniteOrZero(right);
    Tick(left, right);
  }

  void Tick(double& left, double& right)
  {
    if (!mActive) return;
    if (mCur.fb1 != mTargetFb1)
    {
      mCur.fb1 += mSteps.fb1;
      mCur.fb2 += mSteps.fb2;
      mCur.b0 += mSteps.b0;
      mCur.b1 += mSteps.b1;
      mCur.b2 += mSteps.b2;
    }
    left = Step(left, mW1[0], mW2[0]);
    right = Step(right, mW1[1], mW2[1]);
  }

  void Store(CascadeStage& stage, StageHistory* history) const
  {
    if (!mActive) return;
    stage.current = mCur;
    for (int c = 0; c < 2; ++c)
    {
      history[c].w1 = mW1[c];
      history[c].w2 = mW2[c];
    }
  }

private:
  double Step(double x, double& w1, double& w2) const
  {
    const double w = mCur.fb1 * w1 + mCur.fb2 * w2 + (x + kVectorInputOffset) + kStageDenormalGuard;
    const double y = mCur.b0 * w + mCur.b1 * w1 + mCur.b2 * w2;
    w2 = w1;
    w1 = w;
    return y;
  }

  BiquadCoefficients mCur;
  const double mTargetFb1;
  const GlideSteps mSteps;
  const bool mActive;
  double mW1[2];
  double mW2[2];
};
#endif

template <int MaxStages, int Channels> class Cascade
{
  static_assert(MaxStages >= 1 && Channels >= 1, "a cascade has stages and channels");

public:
  Cascade() = default;

  int GetNumChannels() const { return mNumChannels; }
  int GetNumStages() const { return mNumStages; }
  int GetMaxStages() const { return mMaxStages; }
  const CascadeStage& GetStage(int stage) const { return mStages[stage]; }
  const StageHistory& GetHistory(int channel, int stage) const { return mHistory[stage][channel]; }

  // Runs every stage over frameCount interleaved frames in place; frameGap samples are skipped
  // after each frame.
  void ProcessCascade(size_t frameCount, double* samples, int frameGap)
  {
    BeginBlock(frameCount);
    ProcessBlockPart(frameCount, samples, frameGap);
  }

  // A block handed over in parts: BeginBlock with the whole block's frame count chooses the path
  // and fixes the glide, then ProcessBlockPart runs consecutive parts. The result is the same as
  // one ProcessCascade over the whole block.
  void BeginBlock(size_t totalFrames)
  {
    mVectorPath = Channels == 2 && CpuHasSse3();
    if (!mVectorPath || totalFrames == 0) return;
    for (int s = 0; s < mNumStages; ++s) mGlide[s] = ComputeGlideSteps(mStages[s], totalFrames);
  }

  void ProcessBlockPart(size_t frameCount, double* samples, int frameGap)
  {
    if (frameCount == 0) return;
    if (mVectorPath)
    {
      for (int s = 0; s < mNumStages; ++s)
        RunStereoStageRamped(frameCount, samples, frameGap, mStages[s], mGlide[s], mHistory[s]);
    }
    else
    {
      ProcessPerSample(frameCount, samples, frameGap);
    }
  }

  // Frame-at-a-time access for a caller that runs the filter inside its own per-frame loop:
  // the path and the glide fixed by BeginBlock, and the first stage's state.
  bool VectorPath() const { return mVectorPath; }
  CascadeStage& FirstStage() { return mStages[0]; }
  StageHistory* FirstStageHistory() { return mHistory[0]; }
  const GlideSteps& FirstStageGlide() const { return mGlide[0]; }

  // A history that an overflowing input has driven out of the finite range is cleared.
  bool HistoryIsFinite() const
  {
    for (int s = 0; s < MaxStages; ++s)
      for (int c = 0; c < Channels; ++c)
      {
        const double sum = mHistory[s][c].w1 + mHistory[s][c].w2;
        if (!(sum - sum == 0.)) return false;
      }
    return true;
  }
  void ClearHistory()
  {
    for (int s = 0; s < MaxStages; ++s)
      for (int c = 0; c < Channels; ++c) mHistory[s][c] = StageHistory();
  }

protected:
  void SetStageTarget(int stage, const BiquadCoefficients& target)
  {
    mStages[stage].target = target;
    if (mNumStages < stage + 1) mNumStages = stage + 1;
  }

private:
  void ProcessPerSample(size_t frameCount, double* samples, int frameGap)
  {
    const size_t stride = static_cast<size_t>(Channels + frameGap);
    for (int s = 0; s < mNumStages; ++s)
    {
      // Stage by stage over the block gives the same numbers as frame by frame through all
      // stages, and keeps each stage's memory in registers.
      const BiquadCoefficients k = mStages[s].target;
      for (int c = 0; c < Channels; ++c)
      {
        double w1 = mHistory[s][c].w1;
        double w2 = mHistory[s][c].w2;
        double* x = samples + c;
        for (size_t i = 0; i < frameCount; ++i, x += stride)
        {
          const double w = *x + k.fb1 * w1 + k.fb2 * w2 + kStageDenormalGuard;
          *x = k.b0 * w + k.b1 * w1 + k.b2 * w2;
          w2 = w1;
          w1 = w;
        }
        mHistory[s][c].w1 = w1;
        mHistory[s][c].w2 = w2;
      }
    }
  }

  int mNumChannels = Channels;
  int mNumStages = 0;
  int mMaxStages = MaxStages;
  CascadeStage mStages[MaxStages];
  StageHistory mHistory[MaxStages][Channels];
  GlideSteps mGlide[MaxStages];
  bool mVectorPath = false;
};

// A cascade designed from a pole-zero family; order 1 only in this stand-in design.
template <class Family, class Kind, int Order, int Channels>
class PoleFilterSpace : public Cascade<(Order + 1) / 2, Channels>
{
  static_assert(Order == 1, "only first-order designs are provided");

public:
  // Designs for a cutoff given as a fraction of the sample rate (0 < x < 0.5 keeps it stable).
  void SetNormalizedCutoff(double normalizedCutoff) { Setup(Order, 1., normalizedCutoff); }

  // Writes the target set only; the current set and the history keep their values.
  void Setup(int order, double sampleRate, double cutoffFrequency)
  {
    (void)order;
    this->SetStageTarget(0, Design<Family, Kind>::Order1(cutoffFrequency / sampleRate));
  }
};

template <int Order, int Channels> class ButterHighPass : public PoleFilterSpace<Butter, HighPass, Order, Channels>
{
};

template <int Order, int Channels> class ButterLowPass : public PoleFilterSpace<Butter, LowPass, Order, Channels>
{
};
} // namespace Dsp
