#include "KalvixLevriderIVolume.h"

#include "IPlugBase.h"
#include "ParameterIds.h"

bool KalvixLevriderIVolume::DrawGainFader(IGraphics* graphics)
{
  IFaderControl::Draw(graphics);
  if (!mPlug) return true;

  // Under the plug-in's (recursive) lock, so that the values read here are not being written by
  // the audio thread at the same moment; SetParameterFromGUI takes the same lock.
  WDL_MutexLock lock(mPlug->GetMutex());
  const IParam* automation = mPlug->GetParam(kAutomation);
  const IParam* gain = mPlug->GetParam(kGain);
  if (!automation || !gain || automation->Value() != kAutomationWrite) return true;
  const int host = mPlug->GetHost();
  // For these hosts the engine sends the gain itself.
  if (host == kHostLogic || host == kHostReaper) return true;
  mPlug->SetParameterFromGUI(kGain, gain->GetNormalized());
  return true;
}
