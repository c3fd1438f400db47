// The gain engine: history sizing, reference filtering, detection, gain and its report.
#include <cmath>
#include <cstring>

#include "EngineMath.h"
#include "IGraphics.h"
#include "KalvixLevrider.h"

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

// A follower's step with both coefficients and their complements taken once per block: 1 - c is
// the same number either way, and the per-sample chain loses a subtraction.
struct FollowerStep
{
  double attack, release, attackRest, releaseRest;

  explicit FollowerStep(const EnvelopeFollower& f)
    : attack(f.attackCoef), release(f.releaseCoef), attackRest(1. - f.attackCoef), releaseRest(1. - f.releaseCoef)
  {
  }

  // EnvelopeFollower::Step on a value held by the caller.
  double operator()(double input, double value) const
  {
    const bool rising = input > value;
    return (rising ? attackRest : releaseRest) * input + (rising ? attack : release) * value;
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
}

void KalvixLevrider::ProcessAudioBlock(double** inputs, double** outputs, int nFrames)
{
  if (nFrames < 0) nFrames = 0;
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

  mRefHighPass.BeginBlock(static_cast<size_t>(nFrames));
  mRefLowPass.BeginBlock(static_cast<size_t>(nFrames));
  const bool vectorPath = mRefHighPass.VectorPath();
  for (int start = 0; start < nFrames; start += kRefChunkFrames)
  {
    const int n = nFrames - start < kRefChunkFrames ? nFrames - start : kRefChunkFrames;
    RunBlockPart(vectorPath, io, start, n, sharedRef);
  }
  if (!mRefHighPass.HistoryIsFinite()) mRefHighPass.ClearHistory();
  if (!mRefLowPass.HistoryIsFinite()) mRefLowPass.ClearHistory();
}

// Picks the loop compiled for the block's filter path, reference source and detection mode.
void KalvixLevrider::RunBlockPart(bool vectorPath, const BlockChannels& io, int start, int n, bool sharedRef)
{
  if (vectorPath)
    RunBlockPartForMode<true>(io, start, n, sharedRef);
  else
    RunBlockPartForMode<false>(io, start, n, sharedRef);
}

template <bool VectorFilterPath>
void KalvixLevrider::RunBlockPartForMode(const BlockChannels& io, int start, int n, bool sharedRef)
{
  const bool peak = mPeakMode != kModeRms;
  switch (mRefSource)
  {
    case kRefExternal:
      if (peak) RunBlockPart<VectorFilterPath, kRefExternal, true>(io, start, n, sharedRef);
      else RunBlockPart<VectorFilterPath, kRefExternal, false>(io, start, n, sharedRef);
      break;
    case kRefInternal:
      if (peak) RunBlockPart<VectorFilterPath, kRefInternal, true>(io, start, n, sharedRef);
      else RunBlockPart<VectorFilterPath, kRefInternal, false>(io, start, n, sharedRef);
      break;
    default: // neither source: the side-chain is measured, with no gain range
      if (peak) RunBlockPart<VectorFilterPath, 2, true>(io, start, n, sharedRef);
      else RunBlockPart<VectorFilterPath, 2, false>(io, start, n, sharedRef);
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

template <bool VectorFilterPath, int RefSource, bool Peak>
void KalvixLevrider::RunBlockPart(const BlockChannels& io, int start, int n, bool sharedRef)
{
  const double* in0 = io.in[0] ? io.in[0] + start : mSilence;
  const double* in1 = io.in[1] ? io.in[1] + start : mSilence;
  double* out0 = io.out[0] ? io.out[0] + start : mDiscard;
  double* out1 = io.out[1] ? io.out[1] + start : mDiscard;
  const double* refL = io.ref[0] ? io.ref[0] + start : mSilence;
  const double* refR = io.ref[1] ? io.ref[1] + start : mSilence;
  // Both reference filters are first order: one stage each.
  Dsp::StereoStageKernel<VectorFilterPath> highPass(mRefHighPass.FirstStage(), mRefHighPass.FirstStageHistory(),
                                                    mRefHighPass.FirstStageGlide(), mRefHighPass.GetNumStages() > 0);
  Dsp::StereoStageKernel<VectorFilterPath> lowPass(mRefLowPass.FirstStage(), mRefLowPass.FirstStageHistory(),
                                                   mRefLowPass.FirstStageGlide(), mRefLowPass.GetNumStages() > 0);

  constexpr bool internalRef = RefSource == kRefInternal;
  // Unless the source is internal, every frame's detection starts from the filtered reference:
  // filtering the whole part first keeps the two filter recursions out of each frame's chain of
  // dependent operations. The internal source reads the filtered reference only near silence, so
  // its filters run inside the detection loop, side by side with it.
  constexpr bool filterFirst = !internalRef;
  double* const filtered = mRefFiltered;
  if (filterFirst)
  {
    for (int k = 0; k < n; ++k)
    {
      // A non-finite host sample enters the filters as 0 so that it cannot stay in their memory.
      double fl = refL[k], fr = refR[k];
      highPass.TickFiniteInput(fl, fr);
      lowPass.Tick(fl, fr);
      filtered[2 * k] = sharedRef ? fr : fl;
      filtered[2 * k + 1] = fr;
    }
  }

  const double level = mLevel;
  constexpr bool externalRef = RefSource == kRefExternal;
  constexpr bool peak = Peak;
  const bool reverse = mReverse;
  const double gainRange = mGainRange;
  const double maxGain = mMaxGain;
  const double minGain = mMinGain;
  const double gateLevel = internalRef ? GetParam(kGateLevel)->DbToLinear() : 0.;

  double mainV = mMainEnvelope.value;
  double refV = mRefEnvelope.value;
  double smoothV = mRatioSmoother.value;
  const FollowerStep mainStep(mMainEnvelope);
  const FollowerStep refStep(mRefEnvelope);
  const FollowerStep smoothStep(mRatioSmoother);
  double gain = mGain;

  // Run up to the next wrap of a history with no call inside the loop, so the detector and filter
  // state stays in registers; report between the runs.
  for (int i = 0; i < n;)
  {
    if (mGainHistory.mPos < 0 || mGainHistory.mPos >= mGainHistory.mSize) mGainHistory.mPos = 0;
    if (mLevelHistory.mPos < 0 || mLevelHistory.mPos >= mLevelHistory.mSize) mLevelHistory.mPos = 0;
    double* const gainData = mGainHistory.mData;
    double* const levelData = mLevelHistory.mData;
    int gainPos = mGainHistory.mPos;
    int levelPos = mLevelHistory.mPos;
    int run = n - i;
    if (mGainHistory.mSize - gainPos < run) run = mGainHistory.mSize - gainPos;
    if (mLevelHistory.mSize - levelPos < run) run = mLevelHistory.mSize - levelPos;
    const int end = i + run;

    while (i < end)
    {
      double x0 = 0., x1 = 0., mainNew = 0., refNew = 0., smoothNew = 0., g = 1.;
      auto commit = [&] {
        mainV = mainNew;
        refV = refNew;
        smoothV = smoothNew;
        gain = g;
        levelData[levelPos++] = refV;
        gainData[gainPos++] = gain;
        out0[i] = gain * x0;
        out1[i] = gain * x1;
      };

      for (; i < end; ++i)
      {
        x0 = in0[i];
        x1 = in1[i];
        double m = (x0 + x1) * 0.5;
        double fl, fr;
        if (filterFirst)
        {
          fl = filtered[2 * i];
          fr = filtered[2 * i + 1];
        }
        else
        {
          fl = refL[i];
          fr = refR[i];
          highPass.TickFiniteInput(fl, fr); // non-finite samples enter as 0, as above
          lowPass.Tick(fl, fr);
          if (sharedRef) fl = fr;
        }
        double r = (fl + fr) * 0.5 * level;
        const double a = std::fabs(m);
        if (a < 0.01) m = r;
        if (internalRef)
        {
          r = level * 0.5;
          if (a < gateLevel) m = r;
        }

        mainNew = mainStep(std::fabs(m + 1e-8), mainV);
        refNew = refStep(std::fabs(r + 1e-8), refV);

        const double ratio = refNew / mainNew;
        smoothNew = smoothV;
        if (peak)
        {
          g = ratio;
        }
        else
        {
          smoothNew = smoothStep(std::fabs(ratio), smoothV);
          g = smoothNew;
        }
        double d = 1. - g;
        if (externalRef) d = d * gainRange;
        g = 1. - d;
        if (reverse) g = 1. / g;
        if (g > maxGain) g = maxGain;
        if (g < minGain) g = minGain;

        // A non-finite sample (or an overflow) leaves this loop before it touches the state.
        if (KALVIX_UNLIKELY(!IsFinite(mainNew + refNew + smoothNew + g))) break;
        commit();
      }

      if (i < end)
      {
        // Whatever left the finite range steps back to where it was, and the previous gain
        // carries on for this sample.
        bool held = g != g;
        held |= StepBackIfNonFinite(mainNew, mainV);
        held |= StepBackIfNonFinite(refNew, refV);
        held |= StepBackIfNonFinite(smoothNew, smoothV);
        if (held)
        {
          g = IsFinite(gain) ? gain : 1.;
          if (g > maxGain) g = maxGain;
          if (g < minGain) g = minGain;
        }
        commit();
        ++i;
      }
    }

    mLevelHistory.mPos = levelPos;
    mGainHistory.mPos = gainPos;
    if (levelPos >= mLevelHistory.mSize)
    {
      mLevelHistory.mPos = 0;
      mLevelHistory.HandleWrap();
    }
    if (gainPos >= mGainHistory.mSize)
    {
      mGainHistory.mPos = 0;
      mGainHistory.HandleWrap();
    }
    if (mGainHistory.mReady)
    {
      mGainHistory.mReady = false;
      mMainEnvelope.value = mainV;
      mRefEnvelope.value = refV;
      mRatioSmoother.value = smoothV;
      mGain = gain;
      ReportGain();
    }
  }

  mMainEnvelope.value = mainV;
  mRefEnvelope.value = refV;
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
