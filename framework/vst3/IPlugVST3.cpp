#include "IPlugVST3.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "HostCall.h"
#include "IGraphics.h"
#include "ParameterStateBytes.h"
#include "ScopedFlushDenormals.h"
#include "Vst3Parameters.h"
#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/vst/ivsthostapplication.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"
#include "pluginterfaces/vst/vstspeaker.h"

using namespace Steinberg;
using namespace Steinberg::Vst;
using HostCall::Guarded;
using Vst3Parameters::CopyToString128;
using Vst3Parameters::kBypassId;
using Vst3Parameters::kPresetId;

namespace
{
const char* const kBypassTexts[] = {"off", "on"};

SpeakerArrangement ArrangementFor(int nChannels)
{
  switch (nChannels)
  {
    case 0: return SpeakerArr::kEmpty;
    case 1: return SpeakerArr::kMono;
    case 2: return SpeakerArr::kStereo;
    default:
    {
      SpeakerArrangement arr = 0;
      for (int i = 0; i < nChannels && i < 64; ++i) arr |= (SpeakerArrangement(1) << i);
      return arr;
    }
  }
}

String128& Name128(const char* text, String128& out)
{
  CopyToString128(text, out);
  return out;
}

int ChannelsOf(const AudioBusBuffers* buses, int32 numBuses, int bus)
{
  if (!buses || bus >= numBuses || buses[bus].numChannels <= 0) return 0;
  return buses[bus].numChannels;
}

// The host's channel c of a bus, or null when the host gives none.
template <class T> T* HostChannel(const AudioBusBuffers* buses, int32 numBuses, int bus, int c);

template <> float* HostChannel<float>(const AudioBusBuffers* buses, int32 numBuses, int bus, int c)
{
  if (c >= ChannelsOf(buses, numBuses, bus) || !buses[bus].channelBuffers32) return nullptr;
  return buses[bus].channelBuffers32[c];
}

template <> double* HostChannel<double>(const AudioBusBuffers* buses, int32 numBuses, int bus, int c)
{
  if (c >= ChannelsOf(buses, numBuses, bus) || !buses[bus].channelBuffers64) return nullptr;
  return buses[bus].channelBuffers64[c];
}

void CopyIn(double* dest, const float* src, int n)
{
  for (int i = 0; i < n; ++i) dest[i] = static_cast<double>(src[i]);
}

template <class TIn, class TOut> void PassChannel(TOut* dest, const TIn* src, int n)
{
  if (!dest) return;
  if (!src)
    for (int i = 0; i < n; ++i) dest[i] = 0;
  else if (static_cast<const void*>(src) != static_cast<const void*>(dest))
    for (int i = 0; i < n; ++i) dest[i] = static_cast<TOut>(src[i]);
}

template <class T> bool AllZero(const T* samples, int n)
{
  for (int i = 0; i < n; ++i)
    if (samples[i] != 0) return false;
  return true;
}

// Marks each output channel whose samples in this block are all exactly zero, so that the host
// can skip it. Audible channels end the scan at their first non-zero sample.
void FlagSilentOutputs(ProcessData& data)
{
  const int n = data.numSamples;
  if (n <= 0 || !data.outputs) return;
  for (int32 b = 0; b < data.numOutputs; ++b)
  {
    uint64 flags = 0;
    for (int c = 0; c < ChannelsOf(data.outputs, data.numOutputs, b) && c < 64; ++c)
    {
      bool silent = false;
      if (data.symbolicSampleSize == kSample64)
      {
        const double* channel = HostChannel<double>(data.outputs, data.numOutputs, b, c);
        silent = channel && AllZero(channel, n);
      }
      else
      {
        const float* channel = HostChannel<float>(data.outputs, data.numOutputs, b, c);
        silent = channel && AllZero(channel, n);
      }
      if (silent) flags |= uint64(1) << c;
    }
    data.outputs[b].silenceFlags = flags;
  }
}

// A stream may move fewer bytes per read or write than asked: calls until all have moved or the
// stream refuses or stops, and gives the number of bytes that moved.
using StreamTransfer = tresult (PLUGIN_API IBStream::*)(void* buffer, int32 numBytes, int32* numBytesMoved);

int32 TransferFully(IBStream* stream, StreamTransfer transfer, void* buffer, int32 size)
{
  int32 total = 0;
  while (total < size)
  {
    int32 moved = 0;
    if ((stream->*transfer)(static_cast<char*>(buffer) + total, size - total, &moved) != kResultOk || moved <= 0) break;
    total += std::min(moved, size - total);
  }
  return total;
}

// The controller state: the parameter values, then the bypass flag as a 32-bit little-endian word.
constexpr int kBypassBytes = 4;
} // namespace

IPlugVST3::IPlugVST3(const IPlugConfig& config) : IPlugBase(config) {}

IPlugVST3::~IPlugVST3() = default;

tresult PLUGIN_API IPlugVST3::initialize(FUnknown* context)
{
  return Guarded([&] { return Initialize(context); }, kInternalError);
}

tresult PLUGIN_API IPlugVST3::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                 SpeakerArrangement* outputs, int32 numOuts)
{
  return Guarded([&] { return SetBusArrangements(inputs, numIns, outputs, numOuts); }, kResultFalse);
}

tresult PLUGIN_API IPlugVST3::setupProcessing(ProcessSetup& setup)
{
  return Guarded([&] { return SetupProcessing(setup); }, kResultFalse);
}

tresult PLUGIN_API IPlugVST3::process(ProcessData& data)
{
  return Guarded([&] {
    const tresult result = Process(data);
    if (result == kResultOk) FlagSilentOutputs(data);
    return result;
  }, kInternalError);
}

tresult IPlugVST3::getControllerState(IBStream* state)
{
  return Guarded([&] { return GetControllerState(state); }, kResultFalse);
}

tresult IPlugVST3::setControllerState(IBStream* state)
{
  return Guarded([&] { return SetControllerState(state); }, kResultFalse);
}

void IPlugVST3::BeginInformHostOfParamChange(int paramIdx)
{
  beginEdit(static_cast<ParamID>(paramIdx));
}

void IPlugVST3::InformHostOfParamChange(int paramIdx, double normalizedValue)
{
  performEdit(static_cast<ParamID>(paramIdx), normalizedValue);
}

void IPlugVST3::EndInformHostOfParamChange(int paramIdx)
{
  endEdit(static_cast<ParamID>(paramIdx));
}

tresult IPlugVST3::Initialize(FUnknown* context)
{
  const tresult result = SingleComponentEffect::initialize(context);
  if (result != kResultOk) return result;

  DeclareBuses();
  PublishParameters();

  FUnknownPtr<IHostApplication> app(context);
  if (app)
  {
    String128 name = {};
    if (app->getName(name) == kResultOk)
    {
      char ascii[128];
      Vst3Parameters::CopyFromString(name, ascii, static_cast<int>(sizeof ascii));
      SetHost(ascii);
    }
  }

  RestorePreset(0);
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::terminate()
{
  mSidechainActive = false;
  return SingleComponentEffect::terminate();
}

void IPlugVST3::DeclareBuses()
{
  removeAllBusses();
  const int sideChans = std::min(NSidechainChannels(), 2);
  const int mainChans = std::max(NInChannels() - sideChans, 1);
  String128 name;
  addAudioInput(Name128("Main Input", name), ArrangementFor(mainChans));
  if (sideChans > 0) addAudioInput(Name128("Aux Input", name), ArrangementFor(sideChans), kAux, 0);
  addAudioOutput(Name128("Output", name), ArrangementFor(NOutChannels()));
  mSidechainActive = false;
}

void IPlugVST3::PublishParameters()
{
  parameters.removeAll();
  for (int i = 0; i < NParams(); ++i)
    parameters.addParameter(new Vst3Parameters::FrameworkParameter(GetParam(i), static_cast<ParamID>(i)));

  parameters.addParameter(new Vst3Parameters::TextListParameter(
    "Bypass", kBypassId, kBypassTexts, 2,
    ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass | ParameterInfo::kIsList));

  parameters.addParameter(new Vst3Parameters::PresetParameter(kRootUnitId));
}

tresult PLUGIN_API IPlugVST3::activateBus(MediaType type, BusDirection dir, int32 index, TBool state)
{
  const tresult result = SingleComponentEffect::activateBus(type, dir, index, state);
  if (result == kResultTrue && type == kAudio && dir == kInput && index == 1) mSidechainActive = state != 0;
  return result;
}

tresult IPlugVST3::SetBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                      int32 numOuts)
{
  if (!inputs || !outputs || numIns != 2 || numOuts != 1) return kResultFalse;
  const int mainIn = SpeakerArr::getChannelCount(inputs[0]);
  const int out = SpeakerArr::getChannelCount(outputs[0]);
  bool known = false;
  for (int i = 0; i < NChannelIO() && !known; ++i) known = GetChannelIO(i) == std::make_pair(mainIn, out);
  if (!known) return kResultFalse;

  // Re-declare each bus whose channel count changes, keeping its place and activation.
  struct Change
  {
    BusList* list;
    int index;
    SpeakerArrangement arr;
    const char* name;
    BusType type;
    int32 flags;
  };
  const Change changes[] = {
    {&audioInputs, 0, inputs[0], "Input", kMain, BusInfo::kDefaultActive},
    {&audioInputs, 1, inputs[1], "Sidechain Input", kAux, 0},
    {&audioOutputs, 0, outputs[0], "Output", kMain, BusInfo::kDefaultActive},
  };
  for (const Change& change : changes)
  {
    if (change.index >= static_cast<int>(change.list->size())) continue;
    auto* bus = FCast<AudioBus>(change.list->at(static_cast<size_t>(change.index)).get());
    if (!bus) continue;
    if (SpeakerArr::getChannelCount(bus->getArrangement()) == SpeakerArr::getChannelCount(change.arr))
    {
      bus->setArrangement(change.arr);
      continue;
    }
    String128 name;
    auto* replacement = new AudioBus(Name128(change.name, name), change.type, change.flags, change.arr);
    replacement->setActive(bus->isActive());
    change.list->at(static_cast<size_t>(change.index)) = IPtr<Bus>(replacement, false);
  }
  return kResultTrue;
}

tresult PLUGIN_API IPlugVST3::canProcessSampleSize(int32 symbolicSampleSize)
{
  return (symbolicSampleSize == kSample32 || symbolicSampleSize == kSample64) ? kResultTrue : kResultFalse;
}

uint32 PLUGIN_API IPlugVST3::getLatencySamples()
{
  return static_cast<uint32>(std::max(GetLatency(), 0));
}

tresult IPlugVST3::SetupProcessing(ProcessSetup& setup)
{
  if (canProcessSampleSize(setup.symbolicSampleSize) != kResultTrue) return kResultFalse;
  // The engine's histories need at least one sample per tenth of a second.
  if (!std::isfinite(setup.sampleRate) || setup.sampleRate < 10.) return kResultFalse;

  WDL_MutexLock lock(GetMutex());
  int frames = setup.maxSamplesPerBlock > 0 ? setup.maxSamplesPerBlock : 1024;
  frames = std::min(frames, static_cast<int>(kMaxScratchFrames));
  if (frames != mScratchFrames)
  {
    try
    {
      std::vector<double> scratch(static_cast<size_t>(frames) * kNumScratch, 0.);
      mScratch.swap(scratch);
      mScratchFrames = frames;
    }
    catch (const std::bad_alloc&)
    {
      return kResultFalse;
    }
  }
  processSetup = setup;
  SetSampleRate(setup.sampleRate);
  mBypassed = false;
  mBypassValue = 0.;
  ResetProcessing();
  return kResultOk;
}

void IPlugVST3::ApplyParameterChanges(IParameterChanges* changes)
{
  if (!changes) return;
  const int32 nChanged = changes->getParameterCount();
  for (int32 i = 0; i < nChanged; ++i)
  {
    IParamValueQueue* queue = changes->getParameterData(i);
    if (!queue) continue;
    const int32 nPoints = queue->getPointCount();
    if (nPoints <= 0) continue;
    int32 offset = 0;
    ParamValue value = 0.;
    if (queue->getPoint(nPoints - 1, offset, value) != kResultOk || std::isnan(value)) continue;
    value = std::min(std::max(value, 0.), 1.);

    const ParamID id = queue->getParameterId();
    if (id == kBypassId)
    {
      mBypassed = value > 0.5;
      mBypassValue = mBypassed ? 1. : 0.;
    }
    else if (id == kPresetId)
    {
      RestorePreset(static_cast<int>(value * NPresets()));
    }
    else if (id < static_cast<ParamID>(NParams()))
    {
      const int idx = static_cast<int>(id);
      GetParam(idx)->SetFromNormalized(value);
      if (IGraphics* gui = GetGUI()) gui->SetParameterFromPlug(idx, value, true);
      HandleParamChange(idx, false);
    }
  }
}

tresult IPlugVST3::Process(ProcessData& data)
{
  const ScopedFlushDenormals flushDenormals;
  WDL_MutexLock lock(GetMutex());
  ApplyParameterChanges(data.inputParameterChanges);

  const int nFrames = data.numSamples;
  if (nFrames <= 0) return kResultOk;
  const bool is64 = data.symbolicSampleSize == kSample64;
  if (!is64 && data.symbolicSampleSize != kSample32) return kResultFalse;

  if (IsBypassed())
  {
    PassThrough(data);
    return kResultOk;
  }
  if (mScratchFrames <= 0)
  {
    // Not set up yet: nothing to process with.
    for (int c = 0; c < ChannelsOf(data.outputs, data.numOutputs, 0); ++c)
    {
      if (is64) PassChannel<double>(HostChannel<double>(data.outputs, data.numOutputs, 0, c), nullptr, nFrames);
      else PassChannel<float>(HostChannel<float>(data.outputs, data.numOutputs, 0, c), nullptr, nFrames);
    }
    return kResultOk;
  }
  HostBlock().Begin(nFrames);
  for (int offset = 0; offset < nFrames; offset += mScratchFrames)
    ProcessChunk(data, offset, std::min(mScratchFrames, nFrames - offset), is64);
  return kResultOk;
}

void IPlugVST3::ProcessChunk(ProcessData& data, int offset, int nFrames, bool is64)
{
  // A channel the host does not give (or an inactive side-chain) is handed over as absent, which
  // the engine reads as silence; with 32-bit samples the engine works in place on the converted
  // programme. Both keep the memory a block touches small.
  double* inputs[4] = {};
  double* outputs[2];
  const bool sidechain = mSidechainActive.load(std::memory_order_relaxed);

  for (int c = 0; c < 4; ++c)
  {
    const int bus = c < 2 ? 0 : 1;
    const int channel = c % 2;
    if (bus == 1 && !sidechain) continue;
    if (is64)
    {
      // The engine only reads its inputs, so the host's buffers are handed over as they are.
      double* host = HostChannel<double>(data.inputs, data.numInputs, bus, channel);
      if (host) inputs[c] = host + offset;
    }
    else if (float* host = HostChannel<float>(data.inputs, data.numInputs, bus, channel))
    {
      inputs[c] = Scratch(kScratchIn0 + c);
      CopyIn(inputs[c], host + offset, nFrames);
    }
  }

  for (int c = 0; c < 2; ++c)
  {
    double* host = is64 ? HostChannel<double>(data.outputs, data.numOutputs, 0, c) : nullptr;
    if (host) outputs[c] = host + offset;
    else if (!is64 && inputs[c]) outputs[c] = inputs[c];
    else outputs[c] = Scratch(kScratchOut0 + c);
  }

  ProcessAudioBlock(inputs, outputs, nFrames);

  if (!is64)
  {
    for (int c = 0; c < 2; ++c)
    {
      float* host = HostChannel<float>(data.outputs, data.numOutputs, 0, c);
      if (host) PassChannel<double, float>(host + offset, outputs[c], nFrames);
    }
  }
}

void IPlugVST3::PassThrough(ProcessData& data)
{
  const int nFrames = data.numSamples;
  const int nOut = ChannelsOf(data.outputs, data.numOutputs, 0);
  for (int c = 0; c < nOut; ++c)
  {
    if (data.symbolicSampleSize == kSample64)
      PassChannel<double, double>(HostChannel<double>(data.outputs, data.numOutputs, 0, c),
                                  HostChannel<double>(data.inputs, data.numInputs, 0, c), nFrames);
    else
      PassChannel<float, float>(HostChannel<float>(data.outputs, data.numOutputs, 0, c),
                                HostChannel<float>(data.inputs, data.numInputs, 0, c), nFrames);
  }
}

tresult PLUGIN_API IPlugVST3::getParameterInfo(int32 paramIndex, ParameterInfo& info)
{
  // The SDK's container would throw for an index out of range.
  if (paramIndex < 0 || paramIndex >= parameters.getParameterCount()) return kInvalidArgument;
  return Guarded([&] { return SingleComponentEffect::getParameterInfo(paramIndex, info); }, kResultFalse);
}

ParamValue PLUGIN_API IPlugVST3::getParamNormalized(ParamID tag)
{
  return Guarded([&] {
    if (tag == kBypassId) return mBypassValue.load();
    if (tag == kPresetId) return 0.;
    if (tag < static_cast<ParamID>(NParams()))
    {
      WDL_MutexLock lock(GetMutex());
      return GetParam(static_cast<int>(tag))->GetNormalized();
    }
    return SingleComponentEffect::getParamNormalized(tag);
  }, 0.);
}

tresult PLUGIN_API IPlugVST3::setParamNormalized(ParamID tag, ParamValue value)
{
  return Guarded([&]() -> tresult {
    if (tag < static_cast<ParamID>(NParams()))
    {
      if (std::isnan(value)) return kResultFalse;
      value = std::min(std::max(value, 0.), 1.);
      WDL_MutexLock lock(GetMutex());
      // Stored only: the engine follows when the host delivers the change with a block.
      GetParam(static_cast<int>(tag))->SetFromNormalized(value);
      if (IGraphics* gui = GetGUI()) gui->SetParameterFromPlug(static_cast<int>(tag), value, true);
      return kResultTrue;
    }
    if (tag == kBypassId)
    {
      // The processor follows when a block carries the change.
      if (std::isnan(value)) return kResultFalse;
      mBypassValue = std::min(std::max(value, 0.), 1.);
    }
    return SingleComponentEffect::setParamNormalized(tag, value);
  }, kResultFalse);
}

tresult PLUGIN_API IPlugVST3::getParamStringByValue(ParamID tag, ParamValue valueNormalized, String128 string)
{
  return Guarded([&] {
    // A parameter's text compares the position with its current value, which the audio thread writes.
    WDL_MutexLock lock(GetMutex());
    return SingleComponentEffect::getParamStringByValue(tag, valueNormalized, string);
  }, kResultFalse);
}

IPlugVST3::EditorViewFactory IPlugVST3::sEditorViewFactory = nullptr;

IPlugView* PLUGIN_API IPlugVST3::createView(FIDString name)
{
  if (!name || std::strcmp(name, ViewType::kEditor) != 0 || !GetGUI() || !sEditorViewFactory) return nullptr;
  return Guarded([&] { return sEditorViewFactory(*this); }, nullptr);
}

tresult IPlugVST3::GetControllerState(IBStream* state)
{
  if (!state) return kInvalidArgument;
  WDL_MutexLock lock(GetMutex());
  std::vector<unsigned char> bytes(static_cast<size_t>(ParameterStateBytes::Length(*this) + kBypassBytes));
  const int length = ParameterStateBytes::Save(*this, bytes.data(), static_cast<long long>(bytes.size()) - kBypassBytes);
  if (length < 0) return kResultFalse;
  const uint32 bypass = IsBypassed() ? 1u : 0u;
  for (int b = 0; b < kBypassBytes; ++b) bytes[length + b] = static_cast<unsigned char>(bypass >> (8 * b));
  const int32 size = length + kBypassBytes;
  return TransferFully(state, &IBStream::write, bytes.data(), size) == size ? kResultOk : kResultFalse;
}

tresult IPlugVST3::SetControllerState(IBStream* state)
{
  if (!state) return kInvalidArgument;
  WDL_MutexLock lock(GetMutex());
  // The values and the bypass word are read whole before anything is applied: a stream that ends
  // early or fails changes nothing.
  const int length = ParameterStateBytes::Length(*this);
  const int32 size = length + kBypassBytes;
  std::vector<unsigned char> bytes(static_cast<size_t>(size));
  if (TransferFully(state, &IBStream::read, bytes.data(), size) != size) return kResultFalse;
  if (!ParameterStateBytes::Restore(*this, bytes.data(), length)) return kResultFalse;

  uint32 bypass = 0;
  for (int b = 0; b < kBypassBytes; ++b) bypass |= static_cast<uint32>(bytes[length + b]) << (8 * b);
  mBypassed = bypass != 0;
  mBypassValue = bypass != 0 ? 1. : 0.;
  RedrawParamControls();
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::getUnitInfo(int32 unitIndex, UnitInfo& info)
{
  if (unitIndex != 0) return kResultFalse;
  info.id = kRootUnitId;
  info.parentUnitId = kNoParentUnitId;
  CopyToString128("Root Unit", info.name);
  info.programListId = kNoProgramListId;
  return kResultTrue;
}

tresult PLUGIN_API IPlugVST3::getProgramListInfo(int32 listIndex, ProgramListInfo& info)
{
  if (listIndex != 0) return kResultFalse;
  info.id = static_cast<ProgramListID>(kPresetId);
  CopyToString128("Factory Presets", info.name);
  info.programCount = NPresets();
  return kResultTrue;
}

tresult PLUGIN_API IPlugVST3::getProgramName(ProgramListID listId, int32 programIndex, String128 name)
{
  if (listId != static_cast<ProgramListID>(kPresetId) || programIndex < 0 || programIndex >= NPresets())
    return kResultFalse;
  CopyToString128(GetPresetName(programIndex), name);
  return kResultTrue;
}
