#pragma once
// The host's side of a running instance: its controller (sample rate, stem formats, latency) and
// the automation delegate through which the plug-in asks for parameter changes. The controller
// object hands out the automation delegate, and the instance's effect parameters, on request.
#include "AAX.h"

class AAX_IACFController : public IACFUnknown
{
public:
  virtual AAX_Result GetSampleRate(double* sampleRate) = 0;
  virtual AAX_Result GetInputStemFormat(uint32_t* stemFormat) = 0;
  virtual AAX_Result GetOutputStemFormat(uint32_t* stemFormat) = 0;
  virtual AAX_Result GetSignalLatency(int32_t* samples) = 0;
  virtual AAX_Result SetSignalLatency(int32_t samples) = 0;

protected:
  ~AAX_IACFController() = default;
};

// A plug-in's requests about its parameters. The host answers a set-value request later by
// calling the instance's UpdateParameterNormalizedValue, which is when the value takes effect.
class AAX_IACFAutomationDelegate : public IACFUnknown
{
public:
  virtual AAX_Result RegisterParameter(AAX_CParamID id) = 0;
  virtual AAX_Result UnregisterParameter(AAX_CParamID id) = 0;
  virtual AAX_Result PostSetValueRequest(AAX_CParamID id, double normalizedValue) = 0;
  virtual AAX_Result PostCurrentValue(AAX_CParamID id, double normalizedValue) = 0;
  virtual AAX_Result PostTouchRequest(AAX_CParamID id) = 0;
  virtual AAX_Result PostReleaseRequest(AAX_CParamID id) = 0;

protected:
  ~AAX_IACFAutomationDelegate() = default;
};

constexpr acfIID IID_AAX_IACFController = {0xa1e2ffaa, 0x8ab4, 0x42eb, {0x8f, 0x95, 0xd9, 0x41, 0xea, 0x97, 0x9a, 0x87}};
constexpr acfIID IID_AAX_IACFAutomationDelegate = {0xed03eef8, 0xc603, 0x4b33, {0x97, 0x71, 0x0b, 0x93, 0x7c, 0xb2, 0x6d, 0x00}};
