#pragma once
// The framework's real-time process: one instance of the plug-in as the RTAS host runs it.
// It publishes the controls, hands the host's blocks to the plug-in with the side-chain in the
// third input slot, follows the host's control changes and keeps the plug-in's settings chunk.
#include <atomic>
#include <vector>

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
  // Scratch slots: three inputs (programme left, right, side-chain), two outputs, and a
  // zero-filled one for every input the host does not connect.
  enum { kIn0 = 0, kOut0 = 3, kZeros = 5, kNumSlots = 6 };
  double* Slot(int slot) { return mScratch.data() + static_cast<size_t>(slot) * kMaxBlockFrames; }

  void Render(float** inputs, float** outputs, int nFrames);
  void PassThrough(float** inputs, float** outputs, int nFrames);
  void RenderRun(float** inputs, float** outputs, int offset, int nFrames);
  // The control value that stands for a parameter's current value.
  int32_t ControlValueOf(int paramIdx) const;
  bool IsParamControl(int32_t controlIndex) const;

  std::vector<double> mScratch;
  std::atomic<bool> mBypassed{false};
};
