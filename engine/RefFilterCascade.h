#pragma once
// The reference filters: Butterworth cascades for interleaved frames whose stages keep a second,
// "current" coefficient set. The two-channel vector path glides the current set to the designed
// one across each block (so a fresh filter fades in and a redesign does not click); the
// per-sample path uses the designed set directly.
#include <cmath>
#include <cstddef>

#include "CpuFeatures.h"
#include "DspFilters/Butterworth.h"
#include "DspFilters/Interleave.h"

#include "TwoLanes.h"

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
// (the designed set, no glide). Gives the same numbers as the block-wise paths above; the two
// channels share one TwoLanes value.
//
// FirstOrder is the form for a designed first-order section (FitsFirstOrder): its second terms
// add an exact zero to a finite sum (a non-finite history is cleared before the next block), so
// they are left out, and so are their glide steps (0 plus a zero step stays +0).
template <bool Vector, bool FirstOrder = false> class StereoStageKernel
{
public:
  StereoStageKernel(const CascadeStage& stage, const StageHistory* history, const GlideSteps& steps, bool active)
    : StereoStageKernel(Vector ? stage.current : stage.target, stage.target.fb1, steps, active, history)
  {
  }

  static bool FitsFirstOrder(const CascadeStage& stage, const GlideSteps& steps, bool active)
  {
    if (!active) return false;
    if (!Vector) return stage.target.fb2 == 0. && stage.target.b2 == 0.;
    return IsPlusZero(stage.current.fb2) && IsPlusZero(stage.current.b2) && steps.fb2 == 0. && steps.b2 == 0.;
  }

  // frame: (left, right) in, filtered out.
  void Tick(TwoLanes& frame)
  {
    if (!FirstOrder && !mActive) return;
    if (Vector && mFb1.Lo() != mTargetFb1)
    {
      mFb1 = mFb1 + mStepFb1;
      mB0 = mB0 + mStepB0;
      mB1 = mB1 + mStepB1;
      if (!FirstOrder)
      {
        mFb2 = mFb2 + mStepFb2;
        mB2 = mB2 + mStepB2;
      }
    }
    TwoLanes w;
    if (Vector)
    {
      const TwoLanes x = frame + TwoLanes::Splat(kVectorInputOffset);
      const TwoLanes feedback = FirstOrder ? mFb1 * mW1 : mFb1 * mW1 + mFb2 * mW2;
      w = (feedback + x) + TwoLanes::Splat(kStageDenormalGuard);
    }
    else
    {
      const TwoLanes sum = frame + mFb1 * mW1;
      w = (FirstOrder ? sum : sum + mFb2 * mW2) + TwoLanes::Splat(kStageDenormalGuard);
    }
    const TwoLanes y = mB0 * w + mB1 * mW1;
    frame = FirstOrder ? y : y + mB2 * mW2;
    mW2 = mW1;
    mW1 = w;
  }

  // As Tick, with a non-finite input sample taken as 0 so that it cannot stay in the memory.
  void TickFiniteInput(TwoLanes& frame)
  {
    frame = frame.FiniteOrZero();
    Tick(frame);
  }

  void Tick(double& left, double& right)
  {
    TwoLanes frame(left, right);
    Tick(frame);
    left = frame.Lo();
    right = frame.Hi();
  }

  void Store(CascadeStage& stage, StageHistory* history) const
  {
    if (!mActive) return;
    if (Vector)
    {
      stage.current.fb1 = mFb1.Lo();
      stage.current.fb2 = mFb2.Lo();
      stage.current.b0 = mB0.Lo();
      stage.current.b1 = mB1.Lo();
      stage.current.b2 = mB2.Lo();
    }
    history[0].w1 = mW1.Lo();
    history[1].w1 = mW1.Hi();
    history[0].w2 = mW2.Lo();
    history[1].w2 = mW2.Hi();
  }

private:
  StereoStageKernel(const BiquadCoefficients& k, double targetFb1, const GlideSteps& steps, bool active,
                    const StageHistory* history)
    : mFb1(TwoLanes::Splat(k.fb1)), mFb2(TwoLanes::Splat(k.fb2)), mB0(TwoLanes::Splat(k.b0)),
      mB1(TwoLanes::Splat(k.b1)), mB2(TwoLanes::Splat(k.b2)), mStepFb1(TwoLanes::Splat(steps.fb1)),
      mStepFb2(TwoLanes::Splat(steps.fb2)), mStepB0(TwoLanes::Splat(steps.b0)), mStepB1(TwoLanes::Splat(steps.b1)),
      mStepB2(TwoLanes::Splat(steps.b2)), mTargetFb1(targetFb1), mActive(active),
      mW1(history[0].w1, history[1].w1), mW2(history[0].w2, history[1].w2)
  {
  }

  static bool IsPlusZero(double x) { return x == 0. && !std::signbit(x); }

  TwoLanes mFb1, mFb2, mB0, mB1, mB2;                           // coefficient set, the same in both lanes
  const TwoLanes mStepFb1, mStepFb2, mStepB0, mStepB1, mStepB2; // glide steps (vector path)
  const double mTargetFb1;
  const bool mActive;
  TwoLanes mW1, mW2; // lane 0 left, lane 1 right
};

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
