#include "IPlugRTAS.h"

IPlugRTAS::IPlugRTAS(const IPlugConfig& config) : IPlugBase(config)
{
  SetHost(kHostName);
}

IPlugRTAS::~IPlugRTAS() = default;

void IPlugRTAS::BeginInformHostOfParamChange(int paramIdx)
{
  if (mControls) mControls->TouchParamControl(paramIdx);
}

void IPlugRTAS::InformHostOfParamChange(int paramIdx, double /*normalizedValue*/)
{
  // Every caller has just stored the value; the control takes the plain value.
  if (mControls) mControls->PostParamValue(paramIdx);
}

void IPlugRTAS::EndInformHostOfParamChange(int paramIdx)
{
  if (mControls) mControls->ReleaseParamControl(paramIdx);
}

void IPlugRTAS::InitializeProcessing(double sampleRate)
{
  {
    WDL_MutexLock lock(GetMutex());
    SetSampleRate(sampleRate);
  }
  ResetProcessing();
}
