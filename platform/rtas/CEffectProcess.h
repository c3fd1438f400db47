#pragma once
// Stand-in for the SDK's effect process: one instance of an effect type, with its controls,
// its settings chunks and (real-time processes) its audio. The host calls the public virtual
// operations, which run inside the module and throw nothing; the plug-in's process overrides
// the protected ones.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "CEffectType.h"
#include "CUnknown.h"
#include "RtasControl.h"
#include "RtasTypes.h"

class CEffectProcessRTAS;

// What the host hears from a process about its controls: automation writes and gestures.
class IRtasHostControls
{
public:
  virtual void ControlChanged(CEffectProcess* process, int32_t controlIndex, int32_t value) = 0;
  virtual void ControlTouched(CEffectProcess* process, int32_t controlIndex) = 0;
  virtual void ControlReleased(CEffectProcess* process, int32_t controlIndex) = 0;

protected:
  ~IRtasHostControls() = default;
};

class CEffectProcess : public CUnknown
{
public:
  // Host side ---------------------------------------------------------------------------------

  // Sets the process's sample rate and runs its effect initialisation, once, before any audio;
  // a call after one that succeeded is refused, one after a refused call tries again.
  virtual RtasResult Initialize(double sampleRate);

  // A control change from the host (its automation, its control surfaces); indices from 1.
  virtual RtasResult SetControlValue(int32_t controlIndex, int32_t value);

  // Settings chunks. GetChunk writes the group's version and maker code into the header of the
  // chunk it hands out; SetChunk and CompareActiveChunk refuse a chunk of another maker.
  virtual RtasResult GetNumChunks(int32_t* count);
  virtual RtasResult GetChunkID(int32_t index, int32_t* chunkID);
  virtual RtasResult GetChunkSize(int32_t chunkID, int32_t* size);
  virtual RtasResult GetChunk(int32_t chunkID, RtasChunkHeader* chunk);
  virtual RtasResult SetChunk(int32_t chunkID, const RtasChunkHeader* chunk);
  virtual RtasResult CompareActiveChunk(const RtasChunkHeader* chunk, bool* isEqual);

  // The real-time side of this process, if it has one.
  virtual CEffectProcessRTAS* AsRealTimeProcess() { return nullptr; }

  void SetHostControls(IRtasHostControls* host) { mHost.store(host); }
  int32_t NumControls() const { return static_cast<int32_t>(mControls.size()); }
  // Controls are numbered from 1.
  RtasControl* Control(int32_t controlIndex) const
  {
    return controlIndex >= 1 && controlIndex <= NumControls() ? mControls[static_cast<size_t>(controlIndex - 1)].get()
                                                              : nullptr;
  }
  // How often the plug-in has changed its settings on its own; the host watches it.
  int32_t ChangeCount() const { return mChangeCount.load(); }
  const CEffectType* EffectType() const { return mEffectType; }
  double SampleRate() const { return mSampleRate; }

protected:
  CEffectProcess() = default;
  ~CEffectProcess() override = default;

  // Plug-in side ------------------------------------------------------------------------------

  // Runs inside Initialize; the controls are added here.
  virtual RtasResult EffectInit() { return kRtasNoError; }
  // The control's new value is stored; the plug-in takes it into its algorithm.
  virtual void UpdateControlValueInAlgorithm(int32_t /*controlIndex*/) {}

  // The plug-in's chunks, behind the SDK's header handling.
  virtual RtasResult OnGetNumChunks(int32_t* count);
  virtual RtasResult OnGetChunkID(int32_t index, int32_t* chunkID);
  virtual RtasResult OnGetChunkSize(int32_t chunkID, int32_t* size);
  virtual RtasResult OnGetChunk(int32_t chunkID, RtasChunkHeader* chunk);
  virtual RtasResult OnSetChunk(int32_t chunkID, const RtasChunkHeader* chunk);
  virtual RtasResult OnCompareActiveChunk(const RtasChunkHeader* chunk, bool* isEqual);

  // Appends a control and returns its index.
  int32_t AddControl(std::unique_ptr<RtasControl> control);
  // Stores a value the plug-in set itself and tells the host (an automation write).
  void PostControlValue(int32_t controlIndex, int32_t value);
  void TouchControl(int32_t controlIndex);
  void ReleaseControl(int32_t controlIndex);
  void CountChange() { ++mChangeCount; }

private:
  friend class CEffectType;

  template <class F> static RtasResult Guarded(F&& f);
  bool IsFromThisMaker(const RtasChunkHeader* chunk) const;

  const CEffectType* mEffectType = nullptr;
  double mSampleRate = 0.;
  bool mInitialized = false;
  std::vector<std::unique_ptr<RtasControl>> mControls;
  std::atomic<IRtasHostControls*> mHost{nullptr};
  std::atomic<int32_t> mChangeCount{0};
};

class CEffectProcessRTAS : public virtual CEffectProcess
{
public:
  CEffectProcessRTAS* AsRealTimeProcess() override { return this; }

  // One block: a buffer per channel of the type's input and output stems. The side-chain
  // buffer, when connected, is read at the same time.
  virtual void RenderAudio(float** inputs, float** outputs, int32_t nFrames) = 0;

  // The host's side-chain channel for the coming blocks; null while none is connected.
  void SetSideChainInput(const float* buffer) { mSideChain.store(buffer); }
  int NumInputs() const { return EffectType() ? RtasChannelsOfStem(EffectType()->InputStem()) : 0; }
  int NumOutputs() const { return EffectType() ? RtasChannelsOfStem(EffectType()->OutputStem()) : 0; }

protected:
  const float* SideChainInput() const { return mSideChain.load(); }

private:
  std::atomic<const float*> mSideChain{nullptr};
};
