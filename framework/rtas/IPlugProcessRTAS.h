#pragma once
// The framework's real-time process: one instance of the plug-in as the RTAS host runs it.
// It publishes the controls, hands the host's blocks to the plug-in with the side-chain in the
// third input slot, follows the host's control changes and keeps the plug-in's settings chunk.
#include <atomic>

#include "HostChannelSlots.h"
#include "IPlugProcess.h"

class IPlugProcessRTAS : public IPlugProcess, public CEffectProcessRTAS, public IRtasParamControls
{
public:
  static constexpr const char* kBypassNames = "Master Bypass\nMastrByp\nMByp\nByp";
  // Longer host blocks are processed in runs of this many frames.
  static constexpr int kMaxBlockFrames = 1024;

  explicit IPlugProcessRTAS(int32_t plugInCode);
  ~IPlugProcessRTAS() override;

  void RenderAudio(float** inputs, float** outputs, int32_t nFrames) override;
  bool IsBypassed() const { return mBypassed.load(std::memory_order_relaxed); }

  // IRtasParamControls
  void TouchParamControl(int paramIdx) override;
  void PostParamValue(int paramIdx) override;
  void ReleaseParamControl(int paramIdx) override;

protected:
  RtasResult EffectInit() override;
  void UpdateControlValueInAlgorithm(int32_t controlIndex) override;

  RtasResult OnGetNumChunks(int32_t* count) override;
  RtasResult OnGetChunkID(int32_t index, int32_t* chunkID) override;
  RtasResult OnGetChunkSize(int32_t chunkID, int32_t* size) override;
  RtasResult OnGetChunk(int32_t chunkID, RtasChunkHeader* chunk) override;
  RtasResult OnSetChunk(int32_t chunkID, const RtasChunkHeader* chunk) override;
  RtasResult OnCompareActiveChunk(const RtasChunkHeader* chunk, bool* isEqual) override;

private:
  void Render(float** inputs, float** outputs, int nFrames);
  void PassThrough(float** inputs, float** outputs, int nFrames);
  // The control value that stands for a parameter's current value.
  int32_t ControlValueOf(int paramIdx) const;
  bool IsParamControl(int32_t controlIndex) const;

  HostChannelSlots mSlots;
  std::atomic<bool> mBypassed{false};
};
