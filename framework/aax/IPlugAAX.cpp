#include "IPlugAAX.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "AAX_Guard.h"
#include "ByteChunk.h"
#include "HostStateChunk.h"
#include "IGraphics.h"
#include "IParamDelegates.h"
#include "ParameterStateBytes.h"
#include "ScopedFlushDenormals.h"

// The host's chunk record is the settings chunk both Pro Tools formats share.
static_assert(offsetof(AAX_SPlugInChunk, mSize) == HostStateChunk::kSizeOffset, "size field");
static_assert(offsetof(AAX_SPlugInChunk, mChunkID) == HostStateChunk::kChunkIdOffset, "chunk id field");
static_assert(offsetof(AAX_SPlugInChunk, mData) == HostStateChunk::kDataOffset, "data");

namespace
{
// The programme's channel count from a stem format: one or two.
int ProgrammeChannelsOf(uint32_t stemFormat)
{
  return AAX_StemChannelCount(stemFormat) == 1 ? 1 : 2;
}
} // namespace

IPlugAAX::IPlugAAX(const IPlugConfig& config) : IPlugBase(config)
{
  SetHost("ProTools");
  mParamIDs.reserve(static_cast<size_t>(NParams()));
  for (int i = 0; i < NParams(); ++i) mParamIDs.push_back(std::to_string(i + 1));
}

IPlugAAX::~IPlugAAX() = default;

const char* IPlugAAX::ParamID(int paramIdx) const
{
  if (paramIdx < 0 || paramIdx >= static_cast<int>(mParamIDs.size())) return nullptr;
  return mParamIDs[static_cast<size_t>(paramIdx)].c_str();
}

int IPlugAAX::ParamIndex(AAX_CParamID id) const
{
  if (!id) return -1;
  for (size_t i = 0; i < mParamIDs.size(); ++i)
    if (mParamIDs[i] == id) return static_cast<int>(i);
  return -1;
}

void IPlugAAX::BeginInformHostOfParamChange(int paramIdx)
{
  if (const char* id = ParamID(paramIdx)) TouchParameter(id);
}

void IPlugAAX::InformHostOfParamChange(int paramIdx, double normalizedValue)
{
  if (const char* id = ParamID(paramIdx)) SetParameterNormalizedValue(id, normalizedValue);
}

void IPlugAAX::EndInformHostOfParamChange(int paramIdx)
{
  if (const char* id = ParamID(paramIdx)) ReleaseParameter(id);
}

AAX_Result IPlugAAX::EffectInit()
{
  return AAX_Guarded([&] { return Init(); });
}

AAX_Result IPlugAAX::Init()
{
  AAX_IACFController* controller = Controller();
  // The engine's histories need at least one sample per tenth of a second: a rate the host
  // reports below that (or not a number) is refused before anything is set up.
  double sampleRate = 0.;
  const bool hostRate = controller && controller->GetSampleRate(&sampleRate) == AAX_SUCCESS;
  if (hostRate && !(std::isfinite(sampleRate) && sampleRate >= 10.)) return AAX_ERROR_INVALID_ARGUMENT;

  AAX_CParameterManager& manager = ParameterManager();
  manager.RemoveAllParameters();
  manager.AddParameter(MakeBypassParameter(kBypassID, kBypassID));
  SetMasterBypassID(kBypassID);
  for (int i = 0; i < NParams(); ++i) manager.AddParameter(MakeHostParameter(*GetParam(i), ParamID(i)));

  uint32_t stem = AAX_eStemFormat_Stereo;
  if (controller && controller->GetInputStemFormat(&stem) == AAX_SUCCESS) mProgrammeChannels = ProgrammeChannelsOf(stem);
  stem = AAX_eStemFormat_Stereo;
  if (controller && controller->GetOutputStemFormat(&stem) == AAX_SUCCESS) mOutputChannels = ProgrammeChannelsOf(stem);

  WDL_MutexLock lock(GetMutex());
  if (hostRate) SetSampleRate(sampleRate);
  mSlots.Resize(kMaxPartFrames);
  // The engine takes what the parameters read, as the VST3 initialisation does.
  RestorePreset(0);
  ResetProcessing();
  return AAX_SUCCESS;
}

void IPlugAAX::RenderAudio(AAX_SIPlugRenderInfo* info)
{
  const int nFrames = info->mNumSamples ? *info->mNumSamples : 0;
  float* const* hostIn = info->mAudioInputs;
  float* const* hostOut = info->mAudioOutputs;
  if (nFrames <= 0 || !hostOut) return;

  // The side-chain channel follows the programme's; any other index names no side-chain.
  const bool sideChain = hostIn && info->mSideChainP && *info->mSideChainP == mProgrammeChannels;
  const float* in[HostChannelSlots::kInputs] = {
    hostIn ? hostIn[0] : nullptr,
    hostIn && mProgrammeChannels > 1 ? hostIn[1] : nullptr,
    sideChain ? hostIn[mProgrammeChannels] : nullptr,
  };
  float* out[HostChannelSlots::kOutputs] = {hostOut[0], mOutputChannels > 1 ? hostOut[1] : nullptr};

  const ScopedFlushDenormals flushDenormals;
  WDL_MutexLock lock(GetMutex());
  if (IsBypassed())
    HostChannelSlots::PassThrough(in, out, nFrames);
  else
    mSlots.Process(*this, in, out, nFrames);
}

AAX_Result IPlugAAX::GetParameterNormalizedValue(AAX_CParamID id, double* normalizedValue)
{
  const int idx = ParamIndex(id);
  if (idx < 0) return AAX_CIPlugParameters::GetParameterNormalizedValue(id, normalizedValue);
  if (!normalizedValue) return AAX_ERROR_NULL_OBJECT;
  WDL_MutexLock lock(GetMutex());
  *normalizedValue = GetParam(idx)->GetNormalized();
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::UpdateParameterNormalizedValue(AAX_CParamID id, double normalizedValue, AAX_EUpdateSource source)
{
  return AAX_Guarded([&] { return Update(id, normalizedValue, source); });
}

AAX_Result IPlugAAX::Update(AAX_CParamID id, double normalizedValue, AAX_EUpdateSource source)
{
  const AAX_Result result = AAX_CIPlugParameters::UpdateParameterNormalizedValue(id, normalizedValue, source);
  if (result != AAX_SUCCESS) return result;
  if (normalizedValue < 0.) normalizedValue = 0.;
  if (normalizedValue > 1.) normalizedValue = 1.;

  if (std::strcmp(id, kBypassID) == 0)
  {
    mBypassed = normalizedValue >= 0.5;
    return AAX_SUCCESS;
  }
  const int idx = ParamIndex(id);
  if (idx < 0) return AAX_SUCCESS;
  WDL_MutexLock lock(GetMutex());
  // The host handing back the value a restore gave it changes nothing: the restore has applied
  // it already, and handling it as a change would let the links rewrite the restored values.
  if (static_cast<size_t>(idx) < mAwaitingRestoreEcho.size() && mAwaitingRestoreEcho[static_cast<size_t>(idx)])
  {
    mAwaitingRestoreEcho[static_cast<size_t>(idx)] = false;
    if (normalizedValue == GetParam(idx)->GetNormalized()) return AAX_SUCCESS;
  }
  GetParam(idx)->SetFromNormalized(normalizedValue);
  if (IGraphics* gui = GetGUI()) gui->SetParameterFromPlug(idx, normalizedValue, true);
  HandleParamChange(idx, false);
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetNumberOfChunks(int32_t* count)
{
  if (!count) return AAX_ERROR_NULL_OBJECT;
  *count = 1;
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID)
{
  if (!chunkID) return AAX_ERROR_NULL_OBJECT;
  if (index != 0)
  {
    *chunkID = 0;
    return AAX_ERROR_INVALID_CHUNK_INDEX;
  }
  *chunkID = ChunkID();
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetChunkSize(AAX_CTypeID chunkID, uint32_t* size)
{
  if (!size) return AAX_ERROR_NULL_OBJECT;
  if (chunkID != ChunkID())
  {
    *size = 0;
    return AAX_ERROR_INVALID_CHUNK_ID;
  }
  return AAX_Guarded([&] {
    ByteChunk state;
    // A state that cannot be serialised leaves the size as the host set it.
    if (SerializeParams(&state)) *size = static_cast<uint32_t>(state.Size());
    return AAX_SUCCESS;
  });
}

AAX_Result IPlugAAX::GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk)
{
  return AAX_Guarded([&] { return WriteChunk(chunkID, chunk); }, AAX_ERROR_INVALID_CHUNK_ID);
}

AAX_Result IPlugAAX::WriteChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk)
{
  if (chunkID != ChunkID()) return AAX_ERROR_INVALID_CHUNK_ID;
  if (!chunk) return AAX_ERROR_NULL_OBJECT;
  // A host that sets the size field says how much room the record has; 0 says nothing (the
  // record was made from the size this plug-in reported).
  const int32_t room = HostStateChunk::ReadField(chunk, HostStateChunk::kSizeOffset);
  unsigned char* data = HostStateChunk::Data(chunk);
  const int length = room == 0 ? ParameterStateBytes::Save(*this, data) : ParameterStateBytes::Save(*this, data, room);
  if (length < 0) return AAX_ERROR_INVALID_CHUNK_ID;
  HostStateChunk::WriteField(chunk, HostStateChunk::kSizeOffset, length);
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk)
{
  return AAX_Guarded([&] { return ReadChunk(chunkID, chunk); });
}

AAX_Result IPlugAAX::ReadChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk)
{
  if (chunkID != ChunkID()) return AAX_ERROR_INVALID_CHUNK_ID;
  if (!chunk) return AAX_ERROR_NULL_OBJECT;
  // A record short of the whole state is refused and changes nothing.
  if (!ParameterStateBytes::Restore(*this, HostStateChunk::Data(chunk),
                                    HostStateChunk::ReadField(chunk, HostStateChunk::kSizeOffset)))
    return AAX_ERROR_INVALID_CHUNK_ID;
  // The host's parameters follow the restored values; the host hands each back as an update.
  {
    WDL_MutexLock lock(GetMutex());
    mAwaitingRestoreEcho.assign(static_cast<size_t>(NParams()), true);
  }
  for (int i = 0; i < NParams(); ++i) SetParameterNormalizedValue(ParamID(i), GetParam(i)->GetNormalized());
  RedrawParamControls();
  ++mNumPlugInChanges;
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::CompareActiveChunk(const AAX_SPlugInChunk* chunk, AAX_CBoolean* isEqual)
{
  if (!chunk || !isEqual) return AAX_ERROR_NULL_OBJECT;
  // Another plug-in's chunk says nothing about this one's state: it does not count as a change.
  if (static_cast<AAX_CTypeID>(HostStateChunk::ReadField(chunk, HostStateChunk::kChunkIdOffset)) != ChunkID())
  {
    *isEqual = 1;
    return AAX_SUCCESS;
  }
  return AAX_Guarded([&] {
    const int size = HostStateChunk::ReadField(chunk, HostStateChunk::kSizeOffset);
    *isEqual = ParameterStateBytes::Matches(*this, HostStateChunk::Data(chunk), size) ? 1 : 0;
    return AAX_SUCCESS;
  });
}
