#pragma once
// The framework's VST3 plug-in base: the plug-in object is itself the host's component,
// audio processor and edit controller.
#include <atomic>
#include <vector>

#include "IPlugBase.h"
#include "SingleComponentEffect.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"
#include "pluginterfaces/vst/ivstunits.h"

class IPlugVST3 : public IPlugBase,
                  public Steinberg::Vst::SingleComponentEffect,
                  public Steinberg::Vst::IUnitInfo,
                  public Steinberg::Vst::IMidiMapping
{
public:
  using tresult = Steinberg::tresult;
  using int32 = Steinberg::int32;
  using TBool = Steinberg::TBool;
  using ParamID = Steinberg::Vst::ParamID;
  using ParamValue = Steinberg::Vst::ParamValue;

  // Blocks longer than this many frames are processed in runs of at most this size.
  static constexpr int kMaxScratchFrames = 65536;

  explicit IPlugVST3(const IPlugConfig& config);
  ~IPlugVST3() override;

  // Towards the host: the edit controller's begin-edit, perform-edit and end-edit.
  void BeginInformHostOfParamChange(int paramIdx) override;
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override;
  void EndInformHostOfParamChange(int paramIdx) override;

  bool IsBypassed() const { return mBypassed.load(std::memory_order_relaxed); }

  // IPluginBase
  tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override;
  tresult PLUGIN_API terminate() override;

  // IComponent
  tresult PLUGIN_API activateBus(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir, int32 index,
                                 TBool state) override;

  // IAudioProcessor
  tresult PLUGIN_API setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs, int32 numIns,
                                        Steinberg::Vst::SpeakerArrangement* outputs, int32 numOuts) override;
  tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) override;
  Steinberg::uint32 PLUGIN_API getLatencySamples() override;
  tresult PLUGIN_API setupProcessing(Steinberg::Vst::ProcessSetup& setup) override;
  tresult PLUGIN_API process(Steinberg::Vst::ProcessData& data) override;

  // IEditController
  tresult PLUGIN_API getParameterInfo(int32 paramIndex, Steinberg::Vst::ParameterInfo& info) override;
  ParamValue PLUGIN_API getParamNormalized(ParamID tag) override;
  tresult PLUGIN_API setParamNormalized(ParamID tag, ParamValue value) override;
  tresult PLUGIN_API getParamStringByValue(ParamID tag, ParamValue valueNormalized,
                                           Steinberg::Vst::String128 string) override;
  // The editor's view ("editor") where the plug-in has an editor and the module a window for it.
  Steinberg::IPlugView* PLUGIN_API createView(Steinberg::FIDString name) override;

  // Makes the platform's view of a plug-in's editor; installed by the module that links a window system.
  using EditorViewFactory = Steinberg::IPlugView* (*)(IPlugVST3& plug);
  static void SetEditorViewFactory(EditorViewFactory factory) { sEditorViewFactory = factory; }

  // IUnitInfo
  int32 PLUGIN_API getUnitCount() override { return 1; }
  tresult PLUGIN_API getUnitInfo(int32 unitIndex, Steinberg::Vst::UnitInfo& info) override;
  int32 PLUGIN_API getProgramListCount() override { return 0; }
  tresult PLUGIN_API getProgramListInfo(int32 listIndex, Steinberg::Vst::ProgramListInfo& info) override;
  tresult PLUGIN_API getProgramName(Steinberg::Vst::ProgramListID listId, int32 programIndex,
                                    Steinberg::Vst::String128 name) override;
  tresult PLUGIN_API getProgramInfo(Steinberg::Vst::ProgramListID /*listId*/, int32 /*programIndex*/,
                                    Steinberg::Vst::CString /*attributeId*/,
                                    Steinberg::Vst::String128 /*attributeValue*/) override
  {
    return Steinberg::kResultFalse;
  }
  tresult PLUGIN_API hasProgramPitchNames(Steinberg::Vst::ProgramListID /*listId*/, int32 /*programIndex*/) override
  {
    return Steinberg::kResultFalse;
  }
  tresult PLUGIN_API getProgramPitchName(Steinberg::Vst::ProgramListID /*listId*/, int32 /*programIndex*/,
                                         Steinberg::int16 /*midiPitch*/, Steinberg::Vst::String128 /*name*/) override
  {
    return Steinberg::kResultFalse;
  }
  Steinberg::Vst::UnitID PLUGIN_API getSelectedUnit() override { return Steinberg::Vst::kRootUnitId; }
  tresult PLUGIN_API selectUnit(Steinberg::Vst::UnitID /*unitId*/) override { return Steinberg::kResultOk; }
  tresult PLUGIN_API getUnitByBus(Steinberg::Vst::MediaType /*type*/, Steinberg::Vst::BusDirection /*dir*/,
                                  int32 /*busIndex*/, int32 /*channel*/, Steinberg::Vst::UnitID& /*unitId*/) override
  {
    return Steinberg::kResultFalse;
  }
  tresult PLUGIN_API setUnitProgramData(int32 /*listOrUnitId*/, int32 /*programIndex*/,
                                        Steinberg::IBStream* /*data*/) override
  {
    return Steinberg::kResultFalse;
  }

  // IMidiMapping: no MIDI controllers are mapped.
  tresult PLUGIN_API getMidiControllerAssignment(int32 /*busIndex*/, Steinberg::int16 /*channel*/,
                                                 Steinberg::Vst::CtrlNumber /*midiControllerNumber*/,
                                                 ParamID& /*id*/) override
  {
    return Steinberg::kResultFalse;
  }

  OBJ_METHODS(IPlugVST3, SingleComponentEffect)
  DEFINE_INTERFACES
    DEF_INTERFACE(Steinberg::Vst::IUnitInfo)
    DEF_INTERFACE(Steinberg::Vst::IMidiMapping)
  END_DEFINE_INTERFACES(SingleComponentEffect)
  REFCOUNT_METHODS(SingleComponentEffect)

protected:
  // The edit controller's state: the parameter values followed by the bypass flag.
  tresult setControllerState(Steinberg::IBStream* state) override;
  tresult getControllerState(Steinberg::IBStream* state) override;

private:
  tresult Initialize(Steinberg::FUnknown* context);
  tresult SetBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs, int32 numIns,
                             Steinberg::Vst::SpeakerArrangement* outputs, int32 numOuts);
  tresult SetupProcessing(Steinberg::Vst::ProcessSetup& setup);
  tresult Process(Steinberg::Vst::ProcessData& data);
  tresult GetControllerState(Steinberg::IBStream* state);
  tresult SetControllerState(Steinberg::IBStream* state);

  void DeclareBuses();
  void PublishParameters();
  void ApplyParameterChanges(Steinberg::Vst::IParameterChanges* changes);
  void PassThrough(Steinberg::Vst::ProcessData& data);
  void ProcessChunk(Steinberg::Vst::ProcessData& data, int offset, int nFrames, bool is64);
  double* Scratch(int idx) { return mScratch.data() + static_cast<size_t>(idx) * static_cast<size_t>(mScratchFrames); }

  // Scratch slots: four inputs, two outputs.
  enum { kScratchIn0 = 0, kScratchOut0 = 4, kNumScratch = 6 };

  static EditorViewFactory sEditorViewFactory;

  std::vector<double> mScratch;
  int mScratchFrames = 0;
  std::atomic<bool> mBypassed{false};
  // "Bypass" as the controller reports it: the value the host last set, or the state (0 or 1)
  // that the processor last applied.
  std::atomic<double> mBypassValue{0.};
  std::atomic<bool> mSidechainActive{false};
};
