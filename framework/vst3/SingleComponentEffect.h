#pragma once
// One object that is both the audio processor and its own edit controller, for hosts
// that find the controller by querying the component.
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "public.sdk/source/vst/vstbus.h"
#include "public.sdk/source/vst/vsteditcontroller.h"

namespace Steinberg {
namespace Vst {

// IEditController and IComponent both name their state calls getState/setState. Each half
// routes its interface's pair to its own virtuals, so the two can answer differently.
class ControllerStateCalls : public EditController
{
public:
  tresult PLUGIN_API setState(IBStream* state) final { return setControllerState(state); }
  tresult PLUGIN_API getState(IBStream* state) final { return getControllerState(state); }

protected:
  virtual tresult setControllerState(IBStream* /*state*/) { return kNotImplemented; }
  virtual tresult getControllerState(IBStream* /*state*/) { return kNotImplemented; }
};

class ComponentStateCalls : public IComponent
{
public:
  tresult PLUGIN_API setState(IBStream* state) final { return setProcessorState(state); }
  tresult PLUGIN_API getState(IBStream* state) final { return getProcessorState(state); }

protected:
  virtual tresult setProcessorState(IBStream* /*state*/) { return kNotImplemented; }
  virtual tresult getProcessorState(IBStream* /*state*/) { return kNotImplemented; }
};

class SingleComponentEffect : public ControllerStateCalls, public ComponentStateCalls, public IAudioProcessor
{
public:
  SingleComponentEffect();
  ~SingleComponentEffect() override;

  // IPluginBase, for the component and the controller alike.
  tresult PLUGIN_API initialize(FUnknown* context) override;
  tresult PLUGIN_API terminate() override;

  // The edit controller's and connection point's calls that reach host objects, text conversions
  // or the parameters' own conversions, each with nothing thrown reaching the host.
  tresult PLUGIN_API setComponentHandler(IComponentHandler* handler) override;
  tresult PLUGIN_API getParamValueByString(ParamID tag, TChar* string, ParamValue& valueNormalized) override;
  ParamValue PLUGIN_API normalizedParamToPlain(ParamID tag, ParamValue valueNormalized) override;
  ParamValue PLUGIN_API plainParamToNormalized(ParamID tag, ParamValue plainValue) override;
  tresult PLUGIN_API notify(IMessage* message) override;

  // IComponent
  tresult PLUGIN_API getControllerClassId(TUID /*classId*/) override { return kNotImplemented; }
  tresult PLUGIN_API setIoMode(IoMode /*mode*/) override { return kNotImplemented; }
  int32 PLUGIN_API getBusCount(MediaType type, BusDirection dir) override;
  tresult PLUGIN_API getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& info) override;
  tresult PLUGIN_API getRoutingInfo(RoutingInfo& /*inInfo*/, RoutingInfo& /*outInfo*/) override
  {
    return kNotImplemented;
  }
  tresult PLUGIN_API activateBus(MediaType type, BusDirection dir, int32 index, TBool state) override;
  tresult PLUGIN_API setActive(TBool /*state*/) override { return kResultOk; }

  // IAudioProcessor
  tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                        int32 numOuts) override;
  tresult PLUGIN_API getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) override;
  tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) override;
  uint32 PLUGIN_API getLatencySamples() override { return 0; }
  tresult PLUGIN_API setupProcessing(ProcessSetup& setup) override;
  tresult PLUGIN_API setProcessing(TBool /*state*/) override { return kResultOk; }
  tresult PLUGIN_API process(ProcessData& /*data*/) override { return kNotImplemented; }
  uint32 PLUGIN_API getTailSamples() override { return kNoTail; }

  OBJ_METHODS(SingleComponentEffect, EditController)
  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
  REFCOUNT_METHODS(EditController)

protected:
  AudioBus* addAudioInput(const TChar* name, SpeakerArrangement arr, BusType busType = kMain,
                          int32 flags = BusInfo::kDefaultActive);
  AudioBus* addAudioOutput(const TChar* name, SpeakerArrangement arr, BusType busType = kMain,
                           int32 flags = BusInfo::kDefaultActive);
  AudioBus* getAudioInput(int32 index);
  AudioBus* getAudioOutput(int32 index);
  void removeAllBusses();
  BusList* getBusList(MediaType type, BusDirection dir);

  ProcessSetup processSetup;
  BusList audioInputs;
  BusList audioOutputs;
  BusList eventInputs;
  BusList eventOutputs;
};

} // namespace Vst
} // namespace Steinberg
