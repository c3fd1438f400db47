#include "KalvixLevrider.h"

#include "EngineMath.h"

KalvixLevrider::KalvixLevrider(IPlugInstanceInfo instanceInfo)
  : IPlugFormatBase(PluginIdentity::kThisBuild)
{
  (void)instanceInfo;
  DeclareParameters();
  BuildEditor();
  MakeDefaultPreset("-", 1);
  InitEngineState();
}

KalvixLevrider::~KalvixLevrider() = default;

void KalvixLevrider::InitEngineState()
{
  // The binding sets the host's rate only after construction, so this is the framework's start value.
  const double sampleRate = GetSampleRate();
  const int32_t rate = EngineMath::TruncateToInt(sampleRate);

  mRefEnvelope.value = 0.;
  mRefEnvelope.sampleRate = rate;
  mRefEnvelope.attackCoef = mRefEnvelope.releaseCoef = mRefEnvelope.CoefForSeconds(0.3);

  mMainEnvelope.value = 0.;
  mMainEnvelope.sampleRate = rate;
  mMainEnvelope.attackCoef = mMainEnvelope.releaseCoef = mMainEnvelope.CoefForSeconds(0.3);

  mRatioSmoother.value = 0.;
  mRatioSmoother.sampleRate = rate;
  mRatioSmoother.attackCoef = mRatioSmoother.releaseCoef = mRatioSmoother.CoefForSeconds(0.5);

  DesignHighPass(100.);
  DesignLowPass(20000.);

  mMaxGain = 2.;
  mMinGain = 0.5;
  mRefLink = false;
  mMainLink = false;
  mRefSource = kRefExternal;
  mLevel = 1.;
  mReverse = false;
  mPeakMode = kModeRms;
  mAutomationMode = kAutomationIgnore;
  mGainRange = 0.5;
  mHistoryLength = 512.;
  mGainHistory.SetBufferSize(512);
  mLevelHistory.SetBufferSize(static_cast<int>(mHistoryLength));
}

void KalvixLevrider::DesignHighPass(double hz)
{
  mHighPassHz = hz;
  mRefHighPass.SetNormalizedCutoff(EngineMath::NormalizedCutoff(hz, GetSampleRate()));
}

void KalvixLevrider::DesignLowPass(double hz)
{
  mLowPassHz = hz;
  mRefLowPass.SetNormalizedCutoff(EngineMath::NormalizedCutoff(hz, GetSampleRate()));
}
