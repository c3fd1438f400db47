#include "IPlugProcessRTAS.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ByteChunk.h"
#include "HostStateChunk.h"
#include "IGraphics.h"
#include "ParameterStateBytes.h"
#include "ScopedFlushDenormals.h"

static_assert(HostStateChunk::kHeaderSize == sizeof(RtasChunkHeader), "one chunk header");
static_assert(HostStateChunk::kChunkIdOffset == offsetof(RtasChunkHeader, chunkID), "one chunk id field");
static_assert(HostStateChunk::kMakerCodeOffset == offsetof(RtasChunkHeader, manufacturerID), "one maker field");
static_assert(HostStateChunk::kVersionOffset == offsetof(RtasChunkHeader, version), "one version field");

namespace
{
// A control for a parameter: its display texts as a list, a whole-number range, or a range.
std::unique_ptr<RtasControl> ControlFor(const IParam& param)
{
  switch (param.Type())
  {
    case IParam::kTypeBool:
    case IParam::kTypeEnum:
    {
      std::vector<std::string> entries;
      for (int value = 0; value < param.DisplayTextCount(); ++value) entries.emplace_back(param.GetDisplayText(value));
      return RtasControl::List(param.GetName(), std::move(entries), static_cast<int32_t>(param.GetDefault()));
    }
    case IParam::kTypeInt:
      return RtasControl::Discrete(param.GetName(), static_cast<int32_t>(param.GetMin()),
                                   static_cast<int32_t>(param.GetMax()), static_cast<int32_t>(param.GetDefault()));
    default:
      return RtasControl::Continuous(param.GetName(), param.GetMin(), param.GetMax(), param.GetDefault(),
                                     param.GetShape());
  }
}

// The data bytes a record's size field (header included) stands for, without overflow for any field.
long long DataBytes(int32_t sizeField)
{
  return static_cast<long long>(sizeField) - HostStateChunk::kHeaderSize;
}
} // namespace

IPlugProcessRTAS::IPlugProcessRTAS(int32_t plugInCode) : IPlugProcess(plugInCode)
{
  GetPlug()->SetParamControls(this);
}

IPlugProcessRTAS::~IPlugProcessRTAS()
{
  GetPlug()->SetParamControls(nullptr);
}

RtasResult IPlugProcessRTAS::EffectInit()
{
  // The engine's histories need at least one sample per tenth of a second.
  const double sampleRate = SampleRate();
  if (!std::isfinite(sampleRate) || sampleRate < 10.) return kRtasErrUnexpected;

  IPlugRTAS* plug = GetPlug();
  AddControl(RtasControl::OnOff(kBypassNames, false));
  for (int i = 0; i < plug->NParams(); ++i) AddControl(ControlFor(*plug->GetParam(i)));

  mSlots.Resize(kMaxBlockFrames);
  // The engine takes what the parameters read, as the VST3 initialisation does.
  plug->RestorePreset(0);
  plug->InitializeProcessing(sampleRate);
  return kRtasNoError;
}

bool IPlugProcessRTAS::IsParamControl(int32_t controlIndex) const
{
  const int paramIdx = controlIndex - IPlugRTAS::kParamControlOffset;
  return paramIdx >= 0 && paramIdx < GetPlug()->NParams() && Control(controlIndex);
}

void IPlugProcessRTAS::UpdateControlValueInAlgorithm(int32_t controlIndex)
{
  const RtasControl* control = Control(controlIndex);
  if (controlIndex == IPlugRTAS::kBypassControl && control)
  {
    mBypassed = control->ConvertControlToDiscrete(control->Value()) != 0;
    return;
  }
  if (!IsParamControl(controlIndex)) return;

  IPlugRTAS* plug = GetPlug();
  const int paramIdx = controlIndex - IPlugRTAS::kParamControlOffset;
  const double value = control->IsStepped() ? control->ConvertControlToDiscrete(control->Value())
                                            : control->ConvertControlToContinuous(control->Value());
  WDL_MutexLock lock(plug->GetMutex());
  if (IGraphics* gui = plug->GetGUI()) gui->SetParameterFromPlug(paramIdx, value, false);
  plug->GetParam(paramIdx)->SetValue(value);
  plug->HandleParamChange(paramIdx, false);
}

int32_t IPlugProcessRTAS::ControlValueOf(int paramIdx) const
{
  const RtasControl* control = Control(paramIdx + IPlugRTAS::kParamControlOffset);
  const double value = GetPlug()->GetParam(paramIdx)->Value();
  if (control->IsStepped())
    return control->ConvertDiscreteToControl(std::isfinite(value) ? static_cast<int32_t>(value) : 0);
  return control->ConvertContinuousToControl(value);
}

void IPlugProcessRTAS::TouchParamControl(int paramIdx)
{
  const int32_t controlIndex = paramIdx + IPlugRTAS::kParamControlOffset;
  if (IsParamControl(controlIndex)) TouchControl(controlIndex);
}

void IPlugProcessRTAS::PostParamValue(int paramIdx)
{
  const int32_t controlIndex = paramIdx + IPlugRTAS::kParamControlOffset;
  if (IsParamControl(controlIndex)) PostControlValue(controlIndex, ControlValueOf(paramIdx));
}

void IPlugProcessRTAS::ReleaseParamControl(int paramIdx)
{
  const int32_t controlIndex = paramIdx + IPlugRTAS::kParamControlOffset;
  if (IsParamControl(controlIndex)) ReleaseControl(controlIndex);
}

void IPlugProcessRTAS::RenderAudio(float** inputs, float** outputs, int32_t nFrames)
{
  const ScopedFlushDenormals flushDenormals;
  try
  {
    Render(inputs, outputs, nFrames);
  }
  catch (...)
  {
    // Nothing thrown may reach the host; the block goes out as it came in.
    PassThrough(inputs, outputs, nFrames);
  }
}

void IPlugProcessRTAS::Render(float** inputs, float** outputs, int nFrames)
{
  if (!outputs || nFrames <= 0) return;
  const int nIn = inputs ? NumInputs() : 0;
  const int nOut = NumOutputs();
  // Programme left and right, then the one side-chain channel; what the host leaves out reads
  // as silence, an output it does not take is dropped.
  const float* in[HostChannelSlots::kInputs] = {nIn > 0 ? inputs[0] : nullptr, nIn > 1 ? inputs[1] : nullptr,
                                                SideChainInput()};
  float* out[HostChannelSlots::kOutputs] = {nOut > 0 ? outputs[0] : nullptr, nOut > 1 ? outputs[1] : nullptr};
  if (IsBypassed() || mSlots.MaxFrames() == 0)
  {
    HostChannelSlots::PassThrough(in, out, nFrames);
    return;
  }
  WDL_MutexLock lock(GetPlug()->GetMutex());
  mSlots.Process(*GetPlug(), in, out, nFrames);
}

void IPlugProcessRTAS::PassThrough(float** inputs, float** outputs, int nFrames)
{
  if (!outputs) return;
  const int nIn = inputs ? NumInputs() : 0;
  const int nOut = NumOutputs();
  const float* in[HostChannelSlots::kOutputs] = {nIn > 0 ? inputs[0] : nullptr, nIn > 1 ? inputs[1] : nullptr};
  float* out[HostChannelSlots::kOutputs] = {nOut > 0 ? outputs[0] : nullptr, nOut > 1 ? outputs[1] : nullptr};
  HostChannelSlots::PassThrough(in, out, nFrames);
}

RtasResult IPlugProcessRTAS::OnGetNumChunks(int32_t* count)
{
  *count = 1;
  return kRtasNoError;
}

RtasResult IPlugProcessRTAS::OnGetChunkID(int32_t index, int32_t* chunkID)
{
  // The host numbers the one chunk 1.
  if (index != 1) return kRtasErrChunk;
  *chunkID = PlugInCode();
  return kRtasNoError;
}

RtasResult IPlugProcessRTAS::OnGetChunkSize(int32_t chunkID, int32_t* size)
{
  if (chunkID != PlugInCode()) return kRtasErrChunk;
  ByteChunk data;
  if (!GetPlug()->SerializeParams(&data)) return kRtasErrChunk;
  *size = data.Size() + HostStateChunk::kHeaderSize;
  return kRtasNoError;
}

RtasResult IPlugProcessRTAS::OnGetChunk(int32_t chunkID, RtasChunkHeader* chunk)
{
  if (chunkID != PlugInCode()) return kRtasErrChunk;
  // A host that sets the size field says how large the record is; 0 says nothing (the record was
  // made from the size this plug-in reported).
  const int32_t recordSize = HostStateChunk::ReadField(chunk, HostStateChunk::kSizeOffset);
  unsigned char* data = HostStateChunk::Data(chunk);
  const int length = recordSize == 0 ? ParameterStateBytes::Save(*GetPlug(), data)
                                     : ParameterStateBytes::Save(*GetPlug(), data, DataBytes(recordSize));
  if (length < 0) return kRtasErrChunk;
  HostStateChunk::WriteField(chunk, HostStateChunk::kSizeOffset, length + HostStateChunk::kHeaderSize);
  return kRtasNoError;
}

RtasResult IPlugProcessRTAS::OnSetChunk(int32_t chunkID, const RtasChunkHeader* chunk)
{
  if (chunkID != PlugInCode()) return kRtasErrChunk;
  IPlugRTAS* plug = GetPlug();
  // A record short of the whole state is refused and changes nothing; bytes beyond it are never read.
  const long long dataBytes = DataBytes(HostStateChunk::ReadField(chunk, HostStateChunk::kSizeOffset));
  if (!ParameterStateBytes::Restore(*plug, HostStateChunk::Data(chunk), dataBytes)) return kRtasErrChunk;

  for (int i = 0; i < plug->NParams(); ++i) PostParamValue(i);
  plug->RedrawParamControls();
  CountChange();
  return kRtasNoError;
}

RtasResult IPlugProcessRTAS::OnCompareActiveChunk(const RtasChunkHeader* chunk, bool* isEqual)
{
  if (HostStateChunk::ReadField(chunk, HostStateChunk::kChunkIdOffset) != PlugInCode()) return kRtasErrChunk;
  // A record too short to hold every value cannot be compared.
  const long long dataBytes = DataBytes(HostStateChunk::ReadField(chunk, HostStateChunk::kSizeOffset));
  if (dataBytes < ParameterStateBytes::Length(*GetPlug())) return kRtasErrChunk;
  *isEqual = ParameterStateBytes::Matches(*GetPlug(), HostStateChunk::Data(chunk), dataBytes);
  return kRtasNoError;
}
