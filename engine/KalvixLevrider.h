#pragma once
// The plug-in: rides the gain of a stereo programme from its own level and a reference.
#include "EnvelopeFollower.h"
#include "GainBuffer.h"
#include "IPlugFormat.h"
#include "ParameterIds.h"
#include "PluginIdentity.h"
#include "RefFilterCascade.h"

// The record a creating binding hands to the constructor; no base reads anything from it.
struct IPlugInstanceInfo
{
};

class KalvixLevrider : public IPlugFormatBase
{
public:
  explicit KalvixLevrider(IPlugInstanceInfo instanceInfo = IPlugInstanceInfo());
  ~KalvixLevrider() override;

  void ResetProcessing() override;
  void HandleParamChange(int paramIdx, bool source) override;
  void ProcessAudioBlock(double** inputs, double** outputs, int nFrames) override;

private:
  friend class KalvixLevriderTestAccess;

  void DeclareParameters();
  void BuildEditor();
  void InitEngineState();

  // Gain engine.
  struct BlockChannels;
  void ProcessReadMode(double** inputs, double** outputs, int nFrames);
  void RunBlockPart(bool vectorPath, const BlockChannels& io, int start, int nFrames, bool sharedRef);
  template <bool VectorFilterPath> bool UsualState();
  template <bool VectorFilterPath, bool Usual>
  void RunBlockPartForMode(const BlockChannels& io, int start, int nFrames, bool sharedRef);
  template <bool VectorFilterPath, bool Usual, int RefSource, bool Peak>
  void RunBlockPart(const BlockChannels& io, int start, int nFrames, bool sharedRef);
  void ReportGain();

  // Parameter changes.
  void HandleParamChangeLocked(int paramIdx, bool restoring);
  void SwitchClassic(bool restoring);
  void SetFilterCutoff(int paramIdx);
  // Designs a reference filter for a cutoff in Hz at the current rate, and keeps the cutoff so
  // that the filters follow a later change of rate.
  void DesignHighPass(double hz);
  void DesignLowPass(double hz);
  void GrayOut(int controlIdx, bool gray);
  void GrayOutRefGroup(bool gray);
  void ShowParam(int paramIdx, double normalizedValue);

  double mGain = 1.;

  // Editor control indices, set by the editor construction.
  int mGainTraceControl = -1;
  int mLevelTraceControl = -1;
  int mFaderControl = -1;
  int mRefAttackControl = -1;
  int mRefReleaseControl = -1;
  int mMainAttackControl = -1;
  int mMainReleaseControl = -1;
  int mMinGainControl = -1;
  int mMaxGainControl = -1;
  int mHpfControl = -1;
  int mLpfControl = -1;
  int mPeakRmsControl = -1;
  int mRefSourceControl = -1;
  int mRefLinkControl = -1;
  int mMainLinkControl = -1;
  int mMinMaxLinkControl = -1;
  int mReverseControl = -1;

  EnvelopeFollower mRefEnvelope;
  EnvelopeFollower mMainEnvelope;
  EnvelopeFollower mRatioSmoother;
  Dsp::ButterHighPass<1, 2> mRefHighPass;
  Dsp::ButterLowPass<1, 2> mRefLowPass;
  double mHighPassHz = 100.;
  double mLowPassHz = 20000.;

  double mMaxGain = 2.;
  double mMinGain = 0.5;
  bool mRefLink = false;
  bool mMainLink = false;
  int mRefSource = kRefExternal;
  double mLevel = 1.;
  bool mReverse = false;
  int mPeakMode = kModeRms;
  int mAutomationMode = kAutomationIgnore;
  double mGainRange = 0.5;
  double mHistoryLength = 512.;
  GainBuffer mGainHistory;
  GainBuffer mLevelHistory;

  // The reference is filtered into a buffer of our own and never written back, so the host's
  // side-chain buffers stay as they came and nothing is taken from the heap. A block is run in
  // parts of this many frames; the filter glide still spans the whole block.
  static constexpr int kRefChunkFrames = 512;
  // Stands in for a channel the host did not hand over: silence in, nowhere out.
  double mSilence[kRefChunkFrames] = {};
  double mDiscard[kRefChunkFrames] = {};
  // One part's filtered reference, left and right interleaved.
  double mRefFiltered[2 * kRefChunkFrames] = {};
};
