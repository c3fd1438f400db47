#pragma once
// Reaches the plug-in's engine members from the tests.
#include "KalvixLevrider.h"

class KalvixLevriderTestAccess
{
public:
  explicit KalvixLevriderTestAccess(KalvixLevrider& plug) : p(plug) {}

  double& Gain() { return p.mGain; }
  EnvelopeFollower& RefEnvelope() { return p.mRefEnvelope; }
  EnvelopeFollower& MainEnvelope() { return p.mMainEnvelope; }
  EnvelopeFollower& RatioSmoother() { return p.mRatioSmoother; }
  Dsp::ButterHighPass<1, 2>& HighPass() { return p.mRefHighPass; }
  Dsp::ButterLowPass<1, 2>& LowPass() { return p.mRefLowPass; }
  double& MaxGain() { return p.mMaxGain; }
  double& MinGain() { return p.mMinGain; }
  bool& RefLink() { return p.mRefLink; }
  bool& MainLink() { return p.mMainLink; }
  int& RefSource() { return p.mRefSource; }
  double& Level() { return p.mLevel; }
  bool& Reverse() { return p.mReverse; }
  int& PeakMode() { return p.mPeakMode; }
  int& AutomationMode() { return p.mAutomationMode; }
  double& GainRange() { return p.mGainRange; }
  double& HistoryLength() { return p.mHistoryLength; }
  GainBuffer& GainHistory() { return p.mGainHistory; }
  GainBuffer& LevelHistory() { return p.mLevelHistory; }
  static constexpr int ChunkFrames() { return KalvixLevrider::kRefChunkFrames; }

  void SetSampleRate(double rate) { p.SetSampleRate(rate); }

  // The editor layout's control indices, where the layout has not set them yet.
  void UseLayoutControlIndices()
  {
    struct Slot
    {
      int* member;
      int index;
    };
    const Slot slots[] = {
      {&p.mRefAttackControl, 1},   {&p.mRefReleaseControl, 2}, {&p.mHpfControl, 3},       {&p.mLpfControl, 4},
      {&p.mMainAttackControl, 6},  {&p.mMainReleaseControl, 7}, {&p.mMinGainControl, 8},  {&p.mMaxGainControl, 9},
      {&p.mRefSourceControl, 11},  {&p.mPeakRmsControl, 12},   {&p.mRefLinkControl, 13},  {&p.mReverseControl, 14},
      {&p.mMinMaxLinkControl, 16}, {&p.mMainLinkControl, 17},  {&p.mLevelTraceControl, 19}, {&p.mGainTraceControl, 20},
      {&p.mFaderControl, 21},
    };
    for (const Slot& slot : slots)
      if (*slot.member < 0) *slot.member = slot.index;
  }

  int RefAttackControl() const { return p.mRefAttackControl; }
  int RefReleaseControl() const { return p.mRefReleaseControl; }
  int HpfControl() const { return p.mHpfControl; }
  int LpfControl() const { return p.mLpfControl; }
  int MainAttackControl() const { return p.mMainAttackControl; }
  int MainReleaseControl() const { return p.mMainReleaseControl; }
  int MinGainControl() const { return p.mMinGainControl; }
  int MaxGainControl() const { return p.mMaxGainControl; }
  int RefSourceControl() const { return p.mRefSourceControl; }
  int PeakRmsControl() const { return p.mPeakRmsControl; }
  int RefLinkControl() const { return p.mRefLinkControl; }
  int ReverseControl() const { return p.mReverseControl; }
  int MinMaxLinkControl() const { return p.mMinMaxLinkControl; }
  int MainLinkControl() const { return p.mMainLinkControl; }
  int LevelTraceControl() const { return p.mLevelTraceControl; }
  int GainTraceControl() const { return p.mGainTraceControl; }
  int FaderControl() const { return p.mFaderControl; }

private:
  KalvixLevrider& p;
};
