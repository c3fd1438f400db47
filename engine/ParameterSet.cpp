// The twenty parameters, declared grouped as the editor shows them.
#include "KalvixLevrider.h"

void KalvixLevrider::DeclareParameters()
{
  GetParam(kRefSource)->InitEnum("Reference source", kRefExternal, 2);
  GetParam(kRefSource)->SetDisplayText(kRefExternal, "External");
  GetParam(kRefSource)->SetDisplayText(kRefInternal, "Internal");
  GetParam(kRefAttack)->InitDouble("Ref. Attack", 500., 10., 3000., 1., "ms");
  GetParam(kRefRelease)->InitDouble("Ref. Release", 1000., 10., 3000., 1., "ms");
  GetParam(kRefLink)->InitBool("Ref. Att. Rel. Link", false);
  GetParam(kRefHpf)->InitDouble("Ref. HPF", 100., 20., 3000., 1., "Hz");
  GetParam(kRefHpf)->SetShape(2.);
  GetParam(kRefLpf)->InitDouble("Ref. LPF", 20000., 3000., 20000., 1., "Hz");
  GetParam(kRefLpf)->SetShape(2.);
  GetParam(kGainLevel)->InitDouble("Gain/Level", 0., -30., 30., 0.1, "dB");

  GetParam(kMainAttack)->InitDouble("Main Attack", 500., 10., 3000., 1., "ms");
  GetParam(kMainRelease)->InitDouble("Main Release", 1000., 10., 3000., 1., "ms");
  GetParam(kMainLink)->InitBool("Main Att. Rel. Link", false);

  GetParam(kMaxGain)->InitInt("Max Gain", 12, 0, 12, "dB");
  GetParam(kMinGain)->InitInt("Min Gain", -12, -12, 0, "dB");
  GetParam(kMinMaxLink)->InitBool("Min Max Gain Link", false);
  GetParam(kGainRange)->InitDouble("Gain Range", 50., 1., 100., 1., "%");
  GetParam(kReverse)->InitBool("Reverse gain", false);
  GetParam(kClassic)->InitBool("Classic", false);
  GetParam(kPeakRms)->InitEnum("Peak/RMS", kModeRms, 2);
  GetParam(kPeakRms)->SetDisplayText(kModeRms, "RMS");
  GetParam(kPeakRms)->SetDisplayText(kModePeak, "Peak");
  GetParam(kAutomation)->InitEnum("Automation", kAutomationIgnore, 3);
  GetParam(kAutomation)->SetDisplayText(kAutomationIgnore, "Ignore");
  GetParam(kAutomation)->SetDisplayText(kAutomationRead, "Read");
  GetParam(kAutomation)->SetDisplayText(kAutomationWrite, "Write");
  GetParam(kGateLevel)->InitDouble("Gate Level", -20., -60., 0., 1., "dB");
  GetParam(kGain)->InitDouble("Gain", 0., -12., 12., 0.1, "dB");
}
