#include "KalvixLevriderIVolume.h"

#include "IPlugBase.h"
#include "ParameterIds.h"

bool KalvixLevriderIVolume::DrawGainFader(IGraphics* graphics)
{
  IFaderControl::Draw(graphics);
  if (!mPlug) return true;

  const IParam* automation = mPlug->GetParam(kAutomation);
  const IParam* gain = mPlug->GetParam(kGain);
  if (!automation || !gain) return true;
  double automationMode = 0.;
  double gainNormalized = 0.;
  {
    // A short hold, so the values read here are not being written by the audio thread meanwhile.
    WDL_MutexLock lock(mPlug->GetMutex());
    automationMode = automation->Value();
    gainNormalized = gain->GetNormalized();
  }
  if (automationMode != kAutomationWrite) return true;
  const int host = mPlug->GetHost();
  // For these hosts the engine sends the gain itself.
  if (host == kHostLogic || host == kHostReaper) return true;
  mPlug->SetParameterFromGUI(kGain, gainNormalized);
  return true;
}
