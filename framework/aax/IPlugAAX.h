#pragma once
// The framework's AAX plug-in base: the plug-in object is itself the instance the host holds.
// Parameter i reaches the host under the identifier "i+1", beside "Master Bypass"; the settings
// chunk carries the parameter state under the plug-in's four-character code; each block runs
// through three input slots (programme left, right, the side-chain) and two output slots.
#include <atomic>
#include <string>
#include <vector>

#include "AAX_CIPlugParameters.h"
#include "HostChannelSlots.h"
#include "IPlugBase.h"

class IPlugAAX : public IPlugBase, public AAX_CIPlugParameters
{
public:
  static constexpr const char* kBypassID = "Master Bypass";
  // Blocks longer than this many frames are rendered in parts of at most this size.
  static constexpr int kMaxPartFrames = 4096;

  explicit IPlugAAX(const IPlugConfig& config);
  ~IPlugAAX() override;

  // Towards the host: a gesture's start and end, and the value as a request to its automation.
  void BeginInformHostOfParamChange(int paramIdx) override;
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override;
  void EndInformHostOfParamChange(int paramIdx) override;

  // The host's identifier of parameter paramIdx, and back (-1 for none of the plug-in's).
  const char* ParamID(int paramIdx) const;
  int ParamIndex(AAX_CParamID id) const;
  bool IsBypassed() const { return mBypassed.load(std::memory_order_relaxed); }
  int NProgrammeChannels() const { return mProgrammeChannels; }

  AAX_Result GetParameterNormalizedValue(AAX_CParamID id, double* normalizedValue) override;
  AAX_Result UpdateParameterNormalizedValue(AAX_CParamID id, double normalizedValue,
                                            AAX_EUpdateSource source) override;

  AAX_Result GetNumberOfChunks(int32_t* count) override;
  AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) override;
  AAX_Result GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) override;
  AAX_Result GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) override;
  AAX_Result SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) override;
  AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* chunk, AAX_CBoolean* isEqual) override;

protected:
  // Publishes the parameters, takes the layout and sample rate from the host's controller, and
  // ends with the one ResetProcessing of the instance.
  AAX_Result EffectInit() override;
  void RenderAudio(AAX_SIPlugRenderInfo* info) override;

private:
  AAX_Result Init();
  AAX_Result Update(AAX_CParamID id, double normalizedValue, AAX_EUpdateSource source);
  AAX_Result WriteChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk);
  AAX_Result ReadChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk);
  AAX_CTypeID ChunkID() const { return static_cast<AAX_CTypeID>(GetUniqueID()); }

  std::vector<std::string> mParamIDs;
  // Per parameter: a restore has asked the host's parameter to follow and its update has not come
  // back yet (under the plug-in lock).
  std::vector<bool> mAwaitingRestoreEcho;
  HostChannelSlots mSlots;
  std::atomic<bool> mBypassed{false};
  int mProgrammeChannels = 2;
  int mOutputChannels = 2;
};
