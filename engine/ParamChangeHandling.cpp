// Parameter values into engine state, the links between parameters, "Classic", and the editor's
// grey states and linked values.
#include <cmath>

#include "EngineMath.h"
#include "IGraphics.h"
#include "KalvixLevrider.h"

using EngineMath::DbToLinear;
using EngineMath::TruncateToInt;

namespace
{
constexpr double kClassicAttackSeconds = 0.5;
constexpr double kClassicMinGain = -0.6907755278982; // -6 dB, as ln
constexpr double kClassicMaxGain = 0.6907755278982;  // +6 dB, as ln

// coef for a time in milliseconds at the record's own rate.
double CoefForMs(const EnvelopeFollower& envelope, double ms)
{
  return std::exp(-1. / ((ms / 1000.) * static_cast<double>(envelope.sampleRate)));
}
} // namespace

void KalvixLevrider::HandleParamChange(int paramIdx, bool source)
{
  WDL_MutexLock lock(GetMutex());
  if (paramIdx < 0 || paramIdx >= kNumParams) return;
  HandleParamChangeLocked(paramIdx, source);
}

// A restore (restoring true) has put every value in place already: each case then sets only its
// own engine member, and nothing is copied between parameters, so the saved values come back
// exactly. The links and "Classic" act on the later changes.
void KalvixLevrider::HandleParamChangeLocked(int paramIdx, bool restoring)
{
  auto P = [this](int idx) { return GetParam(idx)->Value(); };
  auto N = [this](int idx) { return GetParam(idx)->GetNormalized(); };
  auto classicOn = [&] { return !restoring && P(kClassic) != 0.; };
  const bool refLink = mRefLink && !restoring;
  const bool mainLink = mMainLink && !restoring;
  const bool minMaxLink = P(kMinMaxLink) >= 0.5 && !restoring;
  auto copyInto = [this](int idx, double value) { GetParam(idx)->SetValue(value); };

  switch (paramIdx)
  {
    case kRefSource:
      mRefSource = TruncateToInt(P(kRefSource));
      if (mRefSource == kRefInternal && P(kClassic) == 0.)
      {
        GrayOutRefGroup(true);
        if (IGraphics* gui = GetGUI()) gui->GrayOutParamControls(kGateLevel, false);
      }
      else
      {
        GrayOutRefGroup(false);
        if (IGraphics* gui = GetGUI()) gui->GrayOutParamControls(kGateLevel, true);
      }
      break;

    case kRefAttack:
      mRefEnvelope.attackCoef = CoefForMs(mRefEnvelope, P(kRefAttack));
      if (refLink)
      {
        mRefEnvelope.releaseCoef = mRefEnvelope.attackCoef;
        copyInto(kRefRelease, P(kRefAttack));
        ShowParam(kRefRelease, N(kRefAttack));
      }
      break;

    case kRefRelease:
      mRefEnvelope.releaseCoef = CoefForMs(mRefEnvelope, P(kRefRelease));
      if (refLink)
      {
        mRefEnvelope.attackCoef = mRefEnvelope.releaseCoef;
        copyInto(kRefAttack, P(kRefRelease));
        ShowParam(kRefAttack, N(kRefRelease));
      }
      // In Classic mode one release knob drives both envelopes.
      if (classicOn())
      {
        mMainEnvelope.releaseCoef = CoefForMs(mMainEnvelope, P(kRefRelease));
        copyInto(kMainRelease, P(kRefRelease));
        ShowParam(kMainRelease, N(kRefRelease));
      }
      break;

    case kRefHpf:
    case kRefLpf:
      SetFilterCutoff(paramIdx);
      break;

    case kGainLevel:
      mLevel = DbToLinear(P(kGainLevel));
      break;

    case kMainAttack:
      mMainEnvelope.attackCoef = CoefForMs(mMainEnvelope, P(kMainAttack));
      if (mainLink)
      {
        mMainEnvelope.releaseCoef = mMainEnvelope.attackCoef;
        copyInto(kMainRelease, P(kMainAttack));
        ShowParam(kMainRelease, N(kMainAttack));
      }
      break;

    case kMainRelease:
      mMainEnvelope.releaseCoef = CoefForMs(mMainEnvelope, P(kMainRelease));
      if (mainLink)
      {
        mMainEnvelope.attackCoef = mMainEnvelope.releaseCoef;
        copyInto(kMainAttack, P(kMainRelease));
        ShowParam(kMainAttack, N(kMainRelease));
      }
      if (classicOn())
      {
        mRefEnvelope.releaseCoef = CoefForMs(mRefEnvelope, P(kMainRelease));
        copyInto(kRefRelease, P(kMainRelease));
        ShowParam(kRefRelease, N(kMainRelease));
      }
      break;

    case kMaxGain:
      mMaxGain = DbToLinear(P(kMaxGain));
      if (minMaxLink)
      {
        mMinGain = DbToLinear(-P(kMaxGain));
        copyInto(kMinGain, -P(kMaxGain));
        ShowParam(kMinGain, 1. - N(kMaxGain));
      }
      break;

    case kMinGain:
      mMinGain = DbToLinear(P(kMinGain));
      if (minMaxLink)
      {
        mMaxGain = DbToLinear(-P(kMinGain));
        copyInto(kMaxGain, -P(kMinGain));
        ShowParam(kMaxGain, 1. - N(kMinGain));
      }
      break;

    case kGainRange:
      mGainRange = P(kGainRange) / 100.;
      break;

    case kReverse:
      mReverse = P(kReverse) != 0.;
      break;

    case kPeakRms:
      mPeakMode = TruncateToInt(P(kPeakRms));
      break;

    case kAutomation:
      mAutomationMode = TruncateToInt(P(kAutomation));
      break;

    case kRefLink:
      mRefLink = P(kRefLink) != 0.;
      break;

    case kMainLink:
      mMainLink = P(kMainLink) != 0.;
      break;

    case kMinMaxLink: // read by "Max Gain" and "Min Gain" each time they change
      break;

    case kClassic:
      SwitchClassic(restoring);
      break;

    case kGain: // the processing reads it
      break;

    case kGateLevel:
      if (IGraphics* gui = GetGUI())
      {
        gui->SetParameterFromPlug(kGateLevel, P(kGateLevel), false);
        gui->SetAllControlsDirty();
      }
      break;

    default:
      break;
  }
}

void KalvixLevrider::SwitchClassic(bool restoring)
{
  const bool on = GetParam(kClassic)->Value() != 0.;
  if (on)
  {
    // Fixed settings; the parameters keep their values and are brought back when Classic goes off.
    mRefEnvelope.attackCoef = mRefEnvelope.CoefForSeconds(kClassicAttackSeconds);
    mMainEnvelope.attackCoef = mMainEnvelope.CoefForSeconds(kClassicAttackSeconds);
    mMinGain = std::exp(kClassicMinGain);
    mMaxGain = std::exp(kClassicMaxGain);
    mPeakMode = kModeRms;
    mRefSource = kRefExternal;
    DesignHighPass(100.);
    DesignLowPass(20000.);
    mReverse = false;
    mRefLink = false;
    mMainLink = false;
  }
  else if (!restoring) // a restore has already set every member from its own value
  {
    // Rebuild from the parameters everything that switching on replaced. "Min Gain" runs before
    // "Max Gain", so with the min/max link the minimum wins and the maximum mirrors it.
    static const int kRebuildOrder[] = {kRefAttack, kMainAttack, kMinGain, kMaxGain, kPeakRms, kRefSource,
                                        kRefHpf,    kRefLpf,     kReverse, kRefLink, kMainLink};
    for (int idx : kRebuildOrder) HandleParamChange(idx, false);
  }

  if (GetGUI())
  {
    const int classicGroup[] = {mRefAttackControl, mMainAttackControl, mMinGainControl,   mMaxGainControl,
                                mHpfControl,       mLpfControl,        mReverseControl,   mRefSourceControl,
                                mPeakRmsControl,   mRefLinkControl,    mMainLinkControl,  mMinMaxLinkControl};
    for (int control : classicGroup) GrayOut(control, on);
    if (GetParam(kRefSource)->Value() == 1.) GrayOutRefGroup(true);
  }
}

void KalvixLevrider::SetFilterCutoff(int paramIdx)
{
  const double hz = GetParam(paramIdx)->Value();
  if (paramIdx == kRefHpf)
    DesignHighPass(hz);
  else
    DesignLowPass(hz);
}

void KalvixLevrider::GrayOut(int controlIdx, bool gray)
{
  IGraphics* gui = GetGUI();
  if (gui && controlIdx >= 0) gui->GrayOutControl(controlIdx, gray);
}

void KalvixLevrider::GrayOutRefGroup(bool gray)
{
  GrayOut(mRefAttackControl, gray);
  GrayOut(mRefReleaseControl, gray);
  GrayOut(mHpfControl, gray);
  GrayOut(mLpfControl, gray);
}

void KalvixLevrider::ShowParam(int paramIdx, double normalizedValue)
{
  if (IGraphics* gui = GetGUI()) gui->SetParameterFromPlug(paramIdx, normalizedValue, true);
}
