#include "CEffectProcess.h"

#include "CDAEError.h"
#include "CEffectGroup.h"

template <class F> RtasResult CEffectProcess::Guarded(F&& f)
{
  try
  {
    return f();
  }
  catch (const CDAEError& error)
  {
    return error.Code();
  }
  catch (...)
  {
    return kRtasErrUnexpected;
  }
}

RtasResult CEffectProcess::Initialize(double sampleRate)
{
  if (mInitialized) return kRtasErrUnexpected;
  const RtasResult result = Guarded([&] {
    mSampleRate = sampleRate;
    return EffectInit();
  });
  if (result == kRtasNoError)
    mInitialized = true;
  else
    mControls.clear(); // nothing of a refused initialisation stays, so the host may try again
  return result;
}

RtasResult CEffectProcess::SetControlValue(int32_t controlIndex, int32_t value)
{
  RtasControl* control = Control(controlIndex);
  if (!control) return kRtasErrUnexpected;
  return Guarded([&] {
    control->SetValue(value);
    UpdateControlValueInAlgorithm(controlIndex);
    return kRtasNoError;
  });
}

bool CEffectProcess::IsFromThisMaker(const RtasChunkHeader* chunk) const
{
  const CEffectGroup* group = mEffectType ? mEffectType->Group() : nullptr;
  return group && chunk->manufacturerID == group->ManufacturerID();
}

RtasResult CEffectProcess::GetNumChunks(int32_t* count)
{
  if (!count) return kRtasErrUnexpected;
  return Guarded([&] { return OnGetNumChunks(count); });
}

RtasResult CEffectProcess::GetChunkID(int32_t index, int32_t* chunkID)
{
  if (!chunkID) return kRtasErrUnexpected;
  return Guarded([&] { return OnGetChunkID(index, chunkID); });
}

RtasResult CEffectProcess::GetChunkSize(int32_t chunkID, int32_t* size)
{
  if (!size) return kRtasErrUnexpected;
  return Guarded([&] { return OnGetChunkSize(chunkID, size); });
}

RtasResult CEffectProcess::GetChunk(int32_t chunkID, RtasChunkHeader* chunk)
{
  if (!chunk) return kRtasErrChunk;
  return Guarded([&] {
    const RtasResult result = OnGetChunk(chunkID, chunk);
    const CEffectGroup* group = mEffectType ? mEffectType->Group() : nullptr;
    if (result == kRtasNoError && group)
    {
      chunk->version = group->PlugInVersion();
      chunk->manufacturerID = group->ManufacturerID();
    }
    return result;
  });
}

RtasResult CEffectProcess::SetChunk(int32_t chunkID, const RtasChunkHeader* chunk)
{
  if (!chunk || !IsFromThisMaker(chunk)) return kRtasErrChunk;
  return Guarded([&] { return OnSetChunk(chunkID, chunk); });
}

RtasResult CEffectProcess::CompareActiveChunk(const RtasChunkHeader* chunk, bool* isEqual)
{
  if (!isEqual) return kRtasErrUnexpected;
  if (!chunk || !IsFromThisMaker(chunk)) return kRtasErrChunk;
  return Guarded([&] { return OnCompareActiveChunk(chunk, isEqual); });
}

RtasResult CEffectProcess::OnGetNumChunks(int32_t* count)
{
  *count = 0;
  return kRtasNoError;
}

RtasResult CEffectProcess::OnGetChunkID(int32_t, int32_t*)
{
  return kRtasErrChunk;
}

RtasResult CEffectProcess::OnGetChunkSize(int32_t, int32_t*)
{
  return kRtasErrChunk;
}

RtasResult CEffectProcess::OnGetChunk(int32_t, RtasChunkHeader*)
{
  return kRtasErrChunk;
}

RtasResult CEffectProcess::OnSetChunk(int32_t, const RtasChunkHeader*)
{
  return kRtasErrChunk;
}

RtasResult CEffectProcess::OnCompareActiveChunk(const RtasChunkHeader*, bool*)
{
  return kRtasErrChunk;
}

int32_t CEffectProcess::AddControl(std::unique_ptr<RtasControl> control)
{
  mControls.push_back(std::move(control));
  return NumControls();
}

void CEffectProcess::PostControlValue(int32_t controlIndex, int32_t value)
{
  RtasControl* control = Control(controlIndex);
  if (!control) return;
  control->SetValue(value);
  if (IRtasHostControls* host = mHost.load()) host->ControlChanged(this, controlIndex, value);
}

void CEffectProcess::TouchControl(int32_t controlIndex)
{
  if (!Control(controlIndex)) return;
  if (IRtasHostControls* host = mHost.load()) host->ControlTouched(this, controlIndex);
}

void CEffectProcess::ReleaseControl(int32_t controlIndex)
{
  if (!Control(controlIndex)) return;
  if (IRtasHostControls* host = mHost.load()) host->ControlReleased(this, controlIndex);
}
