#pragma once
// The framework's RTAS plug-in base. The plug-in object lives inside the process object that
// the host makes for each instance (IPlugProcessRTAS); the host knows parameter i as control
// i + 2, after the process's "Master Bypass", control 1.
#include "IPlugBase.h"

// Where the plug-in tells the host about its parameters: the process that holds it.
class IRtasParamControls
{
public:
  virtual void TouchParamControl(int paramIdx) = 0;
  // The parameter's current value goes to its control and to the host.
  virtual void PostParamValue(int paramIdx) = 0;
  virtual void ReleaseParamControl(int paramIdx) = 0;

protected:
  ~IRtasParamControls() = default;
};

class IPlugRTAS : public IPlugBase
{
public:
  static constexpr int kBypassControl = 1;
  static constexpr int kParamControlOffset = 2;
  static constexpr const char* kHostName = "ProTools";

  explicit IPlugRTAS(const IPlugConfig& config);
  ~IPlugRTAS() override;

  // Towards the host: touch, value and release of the parameter's control.
  void BeginInformHostOfParamChange(int paramIdx) override;
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override;
  void EndInformHostOfParamChange(int paramIdx) override;

  // Set by the process that holds the plug-in; null detaches it.
  void SetParamControls(IRtasParamControls* controls) { mControls = controls; }

  // Once, at the end of the process's effect initialisation: the process's sample rate, then
  // the plug-in's reset.
  void InitializeProcessing(double sampleRate);

private:
  IRtasParamControls* mControls = nullptr;
};
