// The gain engine: history sizing, reference filtering, detection, gain and its report.
#include <cmath>
#include <cstring>

#include "EngineMath.h"
#include "IGraphics.h"
#include "KalvixLevrider.h"

using Dsp::TwoLanes;
using EngineMath::IsFinite;

namespace
{
// Longest history we size: ten seconds at 768 kHz. Only a nonsensical rate reaches it.
constexpr double kMaxHistoryLength = 7680000.;

bool IsSilenceBytes(const double* samples, int n)
{
  static const double kZero = 0.;
  for (int i = 0; i < n; ++i)
    if (std::memcmp(&samples[i], &kZero, sizeof(double)) != 0) return false;
  return true;
}

// The two programme channels compared as memory; a channel the host left out reads as silence.
[[maybe_unused]] bool SameProgramme(const double* left, const double* right, int n)
{
  if (left == right) return true;
  if (!left) return IsSilenceBytes(right, n);
  if (!right) return IsSilenceBytes(left, n);
  return std::memcmp(left, right, sizeof(double) * static_cast<size_t>(n)) == 0;
}

// A detector value that left the finite range returns to its previous one (0 if that was bad too).
inline bool StepBackIfNonFinite(double& value, double previous)
{
  if (IsFinite(value)) return false;
  value = IsFinite(previous) ? previous : 0.;
  return true;
}

// A follower's step with both coefficients and their complements taken once per part: 1 - c is
// the same number either way, and the per-sample chain loses a subtraction.
struct FollowerStep
{
  double attack, release, attackRest, releaseRest;

  explicit FollowerStep(const EnvelopeFollower& f)
    : attack(f.attackCoef), release(f.releaseCoef), attackRest(1. - f.attackCoef), releaseRest(1. - f.releaseCoef)
  {
  }

  // With one coefficient for both directions the choice cannot change the number: the step is
  // attackRest * input + attack * value either way.
  bool OneCoefficient() const { return attack == release && attackRest == releaseRest; }

  // EnvelopeFollower::Step on a value held by the caller.
  double operator()(double input, double value) const
  {
    const bool rising = input > value;
    return (rising ? attackRest : releaseRest) * input + (rising ? attack : release) * value;
  }
};

// What the detector carries from one frame to the next: the programme and reference followers
// (lanes 0 and 1) and the ratio smoother.
struct DetectorState
{
  TwoLanes followers;
  double smooth;
};

// (1, 1) read from memory, where the loop that uses it can read it again rather than build it.
const TwoLanes& Ones()
{
  static const TwoLanes ones = TwoLanes::Splat(1.);
  return ones;
}

// The programme (lane 0) and reference (lane 1) followers stepped together. Both candidates are
// computed and each lane keeps the attack one where its input rises: the numbers of
// EnvelopeFollower::Step, with no branch that the signal decides.
struct FollowerPairStep
{
  TwoLanes attack, release, attackRest, releaseRest;

  FollowerPairStep(const EnvelopeFollower& lo, const EnvelopeFollower& hi)
    : attack(lo.attackCoef, hi.attackCoef), release(lo.releaseCoef, hi.releaseCoef),
      attackRest(1. - lo.attackCoef, 1. - hi.attackCoef), releaseRest(1. - lo.releaseCoef, 1. - hi.releaseCoef)
  {
  }

  TwoLanes operator()(TwoLanes input, TwoLanes value) const
  {
    return TwoLanes::Select(input > value, attackRest * input + attack * value, releaseRest * input + release * value);
  }
};
} // namespace

// The block's channels by role; null where the host handed nothing over.
struct KalvixLevrider::BlockChannels
{
  const double* in[2];
  const double* ref[2];
  double* out[2];
};

void KalvixLevrider::ResetProcessing()
{
  WDL_MutexLock lock(GetMutex());
  mHistoryLength = GetSampleRate() * 0.1;
  double length = mHistoryLength;
  if (!(length >= 1.)) length = 1.;
  if (length > kMaxHistoryLength) length = kMaxHistoryLength;
  mGainHistory.SetBufferSize(static_cast<int>(length));
  mLevelHistory.SetBufferSize(static_cast<int>(length));
  // The filters keep their cutoffs in Hz at the new rate; the vector path glides to the new set.
  DesignHighPass(mHighPassHz);
  DesignLowPass(mLowPassHz);
}

void KalvixLevrider::ProcessAudioBlock(double** inputs, double** outputs, int nFrames)
{
  if (nFrames < 0) nFrames = 0;
  // A binding may hand one host block over in parts: the filters glide across the host's block.
  const HostBlockParts::Part part = HostBlock().Take(nFrames);
  if (mAutomationMode == kAutomationRead)
  {
    ProcessReadMode(inputs, outputs, nFrames);
    return;
  }

  const int nIn = inputs ? NInChannels() : 0;
  const int nOut = outputs ? NOutChannels() : 0;
  BlockChannels io{};
  for (int c = 0; c < 2; ++c)
  {
    io.in[c] = c < nIn ? inputs[c] : nullptr;
    io.out[c] = c < nOut ? outputs[c] : nullptr;
  }
  io.ref[0] = nIn > 2 ? inputs[2] : nullptr;
#if defined(KALVIX_FORMAT_AAX) || defined(KALVIX_FORMAT_RTAS)
  io.ref[1] = io.ref[0]; // one side-chain channel serves both roles
#else
  // A programme identical on both sides (mono, or silence) takes the left side-chain for both.
  io.ref[1] = SameProgramme(io.in[0], io.in[1], nFrames) ? io.ref[0] : (nIn > 3 ? inputs[3] : nullptr);
#endif
  // With one buffer in both roles the right-hand filter result serves both channels.
  const bool sharedRef = io.ref[0] == io.ref[1];

  if (part.first)
  {
    mRefHighPass.BeginBlock(static_cast<size_t>(part.blockFrames));
    mRefLowPass.BeginBlock(static_cast<size_t>(part.blockFrames));
  }
  const bool vectorPath = mRefHighPass.VectorPath();
  for (int start = 0; start < nFrames; start += kRefChunkFrames)
  {
    const int n = nFrames - start < kRefChunkFrames ? nFrames - start : kRefChunkFrames;
    RunBlockPart(vectorPath, io, start, n, sharedRef);
  }
  if (!part.last) return;
  if (!mRefHighPass.HistoryIsFinite()) mRefHighPass.ClearHistory();
  if (!mRefLowPass.HistoryIsFinite()) mRefLowPass.ClearHistory();
}

// Picks the loop compiled for the block's filter path, reference source and detection mode, and
// for the usual engine state (both filters designed first-order sections, a ratio smoother with
// one coefficient for both directions); any other state runs the general loop.
void KalvixLevrider::RunBlockPart(bool vectorPath, const BlockChannels& io, int start, int n, bool sharedRef)
{
  if (vectorPath)
  {
    if (UsualState<true>()) RunBlockPartForMode<true, true>(io, start, n, sharedRef);
    else RunBlockPartForMode<true, false>(io, start, n, sharedRef);
  }
  else
  {
    if (UsualState<false>()) RunBlockPartForMode<false, true>(io, start, n, sharedRef);
    else RunBlockPartForMode<false, false>(io, start, n, sharedRef);
  }
}

template <bool VectorFilterPath> bool KalvixLevrider::UsualState()
{
  using FirstOrderStage = Dsp::StereoStageKernel<VectorFilterPath, true>;
  return FirstOrderStage::FitsFirstOrder(mRefHighPass.FirstStage(), mRefHighPass.FirstStageGlide(),
                                         mRefHighPass.GetNumStages() > 0) &&
         FirstOrderStage::FitsFirstOrder(mRefLowPass.FirstStage(), mRefLowPass.FirstStageGlide(),
                                         mRefLowPass.GetNumStages() > 0) &&
         FollowerStep(mRatioSmoother).OneCoefficient();
}

template <bool VectorFilterPath, bool Usual>
void KalvixLevrider::RunBlockPartForMode(const BlockChannels& io, int start, int n, bool sharedRef)
{
  const bool peak = mPeakMode != kModeRms;
  switch (mRefSource)
  {
    case kRefExternal:
      if (peak) RunBlockPart<VectorFilterPath, Usual, kRefExternal, true>(io, start, n, sharedRef);
      else RunBlockPart<VectorFilterPath, Usual, kRefExternal, false>(io, start, n, sharedRef);
      break;
    case kRefInternal:
      if (peak) RunBlockPart<VectorFilterPath, Usual, kRefInternal, true>(io, start, n, sharedRef);
      else RunBlockPart<VectorFilterPath, Usual, kRefInternal, false>(io, start, n, sharedRef);
      break;
    default: // neither source: the side-chain is measured, with no gain range
      if (peak) RunBlockPart<VectorFilterPath, Usual, 2, true>(io, start, n, sharedRef);
      else RunBlockPart<VectorFilterPath, Usual, 2, false>(io, start, n, sharedRef);
      break;
  }
}

void KalvixLevrider::ProcessReadMode(double** inputs, double** outputs, int nFrames)
{
  WDL_MutexLock lock(GetMutex());
  const IParam* gainParam = GetParam(kGain);
  if (IGraphics* gui = GetGUI())
  {
    const double gainNormalized = gainParam->GetNormalized();
    if (mGainTraceControl >= 0) gui->SetControlFromPlug(mGainTraceControl, gainNormalized);
    if (mFaderControl >= 0) gui->SetControlFromPlug(mFaderControl, gainNormalized);
    gui->SetAllControlsDirty();
  }
  if (nFrames == 0) return;
  mGain = gainParam->DbToLinear();
  const double gain = mGain;
  const int nIn = inputs ? NInChannels() : 0;
  const int nOut = outputs ? NOutChannels() : 0;
  for (int c = 0; c < 2 && c < nOut; ++c)
  {
    double* out = outputs[c];
    const double* in = c < nIn ? inputs[c] : nullptr;
    if (!out) continue;
    if (!in)
    {
      for (int i = 0; i < nFrames; ++i) out[i] = gain * 0.;
      continue;
    }
    for (int i = 0; i < nFrames; ++i) out[i] = in[i] * gain;
  }
}

template <bool VectorFilterPath, bool Usual, int RefSource, bool Peak>
void KalvixLevrider::RunBlockPart(const BlockChannels& io, int start, int n, bool sharedRef)
{
  // The programme and output pointers advance run by run, so that a run's frames are 0 to run - 1.
  const double* in0 = io.in[0] ? io.in[0] + start : mSilence;
  const double* in1 = io.in[1] ? io.in[1] + start : mSilence;
  double* out0 = io.out[0] ? io.out[0] + start : mDiscard;
  double* out1 = io.out[1] ? io.out[1] + start : mDiscard;
  const double* const refL = io.ref[0] ? io.ref[0] + start : mSilence;
  const double* const refR = io.ref[1] ? io.ref[1] + start : mSilence;
  // Both reference filters are first order: one stage each.
  using Stage = Dsp::StereoStageKernel<VectorFilterPath, Usual>;
  Stage highPass(mRefHighPass.FirstStage(), mRefHighPass.FirstStageHistory(), mRefHighPass.FirstStageGlide(),
                 mRefHighPass.GetNumStages() > 0);
  Stage lowPass(mRefLowPass.FirstStage(), mRefLowPass.FirstStageHistory(), mRefLowPass.FirstStageGlide(),
                mRefLowPass.GetNumStages() > 0);

  constexpr bool externalRef = RefSource == kRefExternal;
  constexpr bool internalRef = RefSource == kRefInternal;
  constexpr bool peak = Peak;
  const bool reverse = mReverse;
  const double gainRange = mGainRange;
  const double maxGain = mMaxGain;
  const double minGain = mMinGain;
  // Detection works on (programme, reference) pairs: lane 0 the programme average, lane 1 the
  // reference. Lane 1 of each threshold is 0, which no magnitude is below.
  const TwoLanes levelLanes(1., mLevel);
  const TwoLanes silence(0.01, 0.);
  const double gateLevel = internalRef ? GetParam(kGateLevel)->DbToLinear() : 0.;
  const TwoLanes gate(gateLevel, 0.);
  // A gate at or above the silence threshold replaces every programme the silence test would.
  const bool gateCoversSilence = gateLevel >= 0.01;
  const TwoLanes internalTarget = TwoLanes::Splat(mLevel * 0.5);

  TwoLanes followers(mMainEnvelope.value, mRefEnvelope.value);
  double smoothV = mRatioSmoother.value;
  const FollowerPairStep followerStep(mMainEnvelope, mRefEnvelope);
  const FollowerStep smoothStep(mRatioSmoother);
  const TwoLanes smoothInputCoef = TwoLanes::Splat(smoothStep.attackRest);
  double gain = mGain;

  // First both filters take the whole part's side-chain samples; their own loop keeps the filter
  // state in registers, and the followers' loop then reads the filtered pairs.
  double* const filtered = mRefFiltered;
  for (int k = 0; k < n; ++k)
  {
    // A non-finite host sample enters the filters as 0 so that it cannot stay in their memory.
    TwoLanes ref = TwoLanes::Load(&refL[k], &refR[k]);
    highPass.TickFiniteInput(ref);
    lowPass.Tick(ref);
    if (sharedRef) ref = TwoLanes::His(ref, ref); // the right-hand result serves both channels
    ref.StoreBoth(&filtered[2 * k]);
  }

  // The followers' input of a frame, (programme, reference), from its (left, right) programme x
  // and its filtered reference pair.
  auto followerInput = [&](TwoLanes x, TwoLanes ref) {
    // ((x0 + x1) * 0.5, (fl + fr) * 0.5 * level): lane 0's factor of 1 changes no number.
    const TwoLanes measured = (TwoLanes::Los(x, ref) + TwoLanes::His(x, ref)) * TwoLanes::Splat(0.5) * levelLanes;
    const TwoLanes magnitude = measured.Abs();
    TwoLanes detect;
    if (internalRef && gateCoversSilence)
    {
      detect = TwoLanes::Select(magnitude < gate, internalTarget, TwoLanes::Los(measured, internalTarget));
    }
    else
    {
      // A programme below 0.01 is replaced by the reference.
      detect = TwoLanes::Select(magnitude < silence, TwoLanes::His(measured, measured), measured);
      if (internalRef)
      {
        detect = TwoLanes::Los(detect, internalTarget);
        detect = TwoLanes::Select(magnitude < gate, internalTarget, detect);
      }
    }
    return (detect + TwoLanes::Splat(1e-8)).Abs();
  };

  // Gain range, reverse and limits on a ratio (Peak) or smoothed ratio, for one frame or, lane by
  // lane with the same operations, for two.
  auto shapeGain = [&](double g) {
    double d = 1. - g;
    if (externalRef) d = d * gainRange;
    g = 1. - d;
    if (reverse) g = 1. / g;
    if (g > maxGain) g = maxGain;
    if (g < minGain) g = minGain;
    return g;
  };
  const TwoLanes& one = Ones();
  const TwoLanes rangeLanes = TwoLanes::Splat(gainRange);
  const TwoLanes maxLanes = TwoLanes::Splat(maxGain);
  const TwoLanes minLanes = TwoLanes::Splat(minGain);
  auto shapeGains = [&](TwoLanes g) {
    TwoLanes d = one - g;
    if (externalRef) d = d * rangeLanes;
    g = one - d;
    if (reverse) g = one / g;
    return g.AtMost(maxLanes).AtLeast(minLanes);
  };

  // Run up to the next wrap of a history with no call inside the loop, so the detector state
  // stays in registers; report between the runs.
  const double* ref = filtered;
  for (int done = 0; done < n;)
  {
    if (mGainHistory.mPos < 0 || mGainHistory.mPos >= mGainHistory.mSize) mGainHistory.mPos = 0;
    if (mLevelHistory.mPos < 0 || mLevelHistory.mPos >= mLevelHistory.mSize) mLevelHistory.mPos = 0;
    int run = n - done;
    if (mGainHistory.mSize - mGainHistory.mPos < run) run = mGainHistory.mSize - mGainHistory.mPos;
    if (mLevelHistory.mSize - mLevelHistory.mPos < run) run = mLevelHistory.mSize - mLevelHistory.mPos;
    double* const gainRun = mGainHistory.mData + mGainHistory.mPos;
    double* const levelRun = mLevelHistory.mData + mLevelHistory.mPos;

    // Frame k from its followers' input, every result checked: a frame alone, or each frame of a
    // pair that left the finite range. Whatever left the finite range steps back to where it was,
    // and the previous gain carries on for this sample. The detector state goes in and comes out
    // by value, so that the loop keeps it in registers.
    auto finishFrame = [&](int k, TwoLanes input, DetectorState state) {
      TwoLanes next = followerStep(input, state.followers);
      const double ratio = next.Hi() / next.Lo();
      double smoothNew = state.smooth;
      double g = ratio;
      if (!peak)
      {
        smoothNew = smoothStep(std::fabs(ratio), state.smooth);
        g = smoothNew;
      }
      g = shapeGain(g);
      if (KALVIX_UNLIKELY(!(next + TwoLanes(smoothNew, g)).BothFinite()))
      {
        double mainNew = next.Lo(), refNew = next.Hi();
        bool held = g != g;
        held |= StepBackIfNonFinite(mainNew, state.followers.Lo());
        held |= StepBackIfNonFinite(refNew, state.followers.Hi());
        held |= StepBackIfNonFinite(smoothNew, state.smooth);
        next = TwoLanes(mainNew, refNew);
        if (held)
        {
          const double last = k > 0 ? gainRun[k - 1] : gain;
          g = IsFinite(last) ? last : 1.;
          if (g > maxGain) g = maxGain;
          if (g < minGain) g = minGain;
        }
      }
      next.StoreHi(&levelRun[k]);
      gainRun[k] = g;
      (TwoLanes::Load(&in0[k], &in1[k]) * TwoLanes::Splat(g)).Store(&out0[k], &out1[k]);
      return DetectorState{next, smoothNew};
    };

    // Two frames at a time: the recurrences (followers, smoother) step frame by frame, while ratio,
    // gain, checks and output take both frames in one two-lane operation each.
    int k = 0;
    for (; k + 1 < run; k += 2)
    {
      const TwoLanes left = TwoLanes::LoadBoth(&in0[k]), right = TwoLanes::LoadBoth(&in1[k]);
      const TwoLanes inputA = followerInput(TwoLanes::Los(left, right), TwoLanes::LoadBoth(&ref[2 * k]));
      const TwoLanes nextA = followerStep(inputA, followers);
      const TwoLanes inputB = followerInput(TwoLanes::His(left, right), TwoLanes::LoadBoth(&ref[2 * k + 2]));
      const TwoLanes nextB = followerStep(inputB, nextA);
      const TwoLanes refs = TwoLanes::His(nextA, nextB);
      const TwoLanes ratios = refs / TwoLanes::Los(nextA, nextB);
      TwoLanes gains = ratios;
      double smoothB = smoothV;
      TwoLanes checked = nextA + nextB;
      if (!peak)
      {
        const TwoLanes s = ratios.Abs();
        double smoothA;
        if (Usual)
        {
          // The one-coefficient step, its first product taken for both frames at once.
          const TwoLanes inTerm = smoothInputCoef * s;
          smoothA = inTerm.Lo() + smoothStep.attack * smoothV;
          smoothB = inTerm.Hi() + smoothStep.attack * smoothA;
        }
        else
        {
          smoothA = smoothStep(s.Lo(), smoothV);
          smoothB = smoothStep(s.Hi(), smoothA);
        }
        gains = TwoLanes(smoothA, smoothB);
        checked = checked + gains;
      }
      gains = shapeGains(gains);
      if (KALVIX_UNLIKELY(!(checked + gains).BothFinite()))
      {
        const DetectorState state = finishFrame(k + 1, inputB, finishFrame(k, inputA, DetectorState{followers, smoothV}));
        followers = state.followers;
        smoothV = state.smooth;
        continue;
      }
      followers = nextB;
      smoothV = smoothB;
      refs.StoreBoth(&levelRun[k]);
      gains.StoreBoth(&gainRun[k]);
      (left * gains).StoreBoth(&out0[k]);
      (right * gains).StoreBoth(&out1[k]);
    }
    if (k < run)
    {
      const TwoLanes input = followerInput(TwoLanes::Load(&in0[k], &in1[k]), TwoLanes::LoadBoth(&ref[2 * k]));
      const DetectorState state = finishFrame(k, input, DetectorState{followers, smoothV});
      followers = state.followers;
      smoothV = state.smooth;
    }
    gain = gainRun[run - 1];
    done += run;
    in0 += run;
    in1 += run;
    out0 += run;
    out1 += run;
    ref += 2 * run;

    mLevelHistory.mPos += run;
    mGainHistory.mPos += run;
    if (mLevelHistory.mPos >= mLevelHistory.mSize)
    {
      mLevelHistory.mPos = 0;
      mLevelHistory.HandleWrap();
    }
    if (mGainHistory.mPos >= mGainHistory.mSize)
    {
      mGainHistory.mPos = 0;
      mGainHistory.HandleWrap();
    }
    if (mGainHistory.mReady)
    {
      mGainHistory.mReady = false;
      mMainEnvelope.value = followers.Lo();
      mRefEnvelope.value = followers.Hi();
      mRatioSmoother.value = smoothV;
      mGain = gain;
      ReportGain();
    }
  }

  mMainEnvelope.value = followers.Lo();
  mRefEnvelope.value = followers.Hi();
  mRatioSmoother.value = smoothV;
  mGain = gain;
  highPass.Store(mRefHighPass.FirstStage(), mRefHighPass.FirstStageHistory());
  lowPass.Store(mRefLowPass.FirstStage(), mRefLowPass.FirstStageHistory());
}

void KalvixLevrider::ReportGain()
{
  const double level = mLevelHistory.mData[mLevelHistory.mPos];
  IParam* gainParam = GetParam(kGain);
  if (level > 0.001)
  {
    const double gainDb = std::log(std::fabs(mGainHistory.mData[mGainHistory.mPos])) * EngineMath::kLinearToDb;
    gainParam->SetFromNormalized(gainParam->ToNormalized(gainDb));
    const int host = GetHost();
    if ((host == kHostLogic || host == kHostReaper) && GetParam(kAutomation)->Value() == 2.)
    {
      BeginInformHostOfParamChange(kGain);
      InformHostOfParamChange(kGain, gainParam->GetNormalized());
      EndInformHostOfParamChange(kGain);
    }
  }
  if (IGraphics* gui = GetGUI())
  {
    const double gainNormalized = gainParam->GetNormalized();
    if (mGainTraceControl >= 0) gui->SetControlFromPlug(mGainTraceControl, gainNormalized);
    if (mLevelTraceControl >= 0) gui->SetControlFromPlug(mLevelTraceControl, std::pow(level, 0.5));
    if (mFaderControl >= 0) gui->SetControlFromPlug(mFaderControl, gainNormalized);
    gui->SetAllControlsDirty();
  }
}
