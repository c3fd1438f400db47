#include "SingleComponentEffect.h"

#include "HostCall.h"

namespace Steinberg {
namespace Vst {

SingleComponentEffect::SingleComponentEffect()
  : audioInputs(kAudio, kInput), audioOutputs(kAudio, kOutput), eventInputs(kEvent, kInput),
    eventOutputs(kEvent, kOutput)
{
  processSetup.processMode = kRealtime;
  processSetup.symbolicSampleSize = kSample32;
  processSetup.maxSamplesPerBlock = 1024;
  processSetup.sampleRate = 44100.;
}

SingleComponentEffect::~SingleComponentEffect() = default;

using HostCall::Guarded;

tresult PLUGIN_API SingleComponentEffect::initialize(FUnknown* context)
{
  return Guarded([&] { return EditController::initialize(context); }, kInternalError);
}

tresult PLUGIN_API SingleComponentEffect::terminate()
{
  return Guarded([&] {
    removeAllBusses();
    return EditController::terminate();
  }, kInternalError);
}

tresult PLUGIN_API SingleComponentEffect::setComponentHandler(IComponentHandler* handler)
{
  return Guarded([&] { return EditController::setComponentHandler(handler); }, kInternalError);
}

tresult PLUGIN_API SingleComponentEffect::getParamValueByString(ParamID tag, TChar* string,
                                                                ParamValue& valueNormalized)
{
  return Guarded([&] { return EditController::getParamValueByString(tag, string, valueNormalized); }, kResultFalse);
}

ParamValue PLUGIN_API SingleComponentEffect::normalizedParamToPlain(ParamID tag, ParamValue valueNormalized)
{
  return Guarded([&] { return EditController::normalizedParamToPlain(tag, valueNormalized); }, 0.);
}

ParamValue PLUGIN_API SingleComponentEffect::plainParamToNormalized(ParamID tag, ParamValue plainValue)
{
  return Guarded([&] { return EditController::plainParamToNormalized(tag, plainValue); }, 0.);
}

tresult PLUGIN_API SingleComponentEffect::notify(IMessage* message)
{
  return Guarded([&] { return EditController::notify(message); }, kResultFalse);
}

tresult PLUGIN_API SingleComponentEffect::queryInterface(const TUID iid, void** obj)
{
  if (!obj) return kInvalidArgument;
  QUERY_INTERFACE(iid, obj, IComponent::iid, IComponent)
  QUERY_INTERFACE(iid, obj, IAudioProcessor::iid, IAudioProcessor)
  return EditController::queryInterface(iid, obj);
}

BusList* SingleComponentEffect::getBusList(MediaType type, BusDirection dir)
{
  if (type == kAudio) return dir == kInput ? &audioInputs : (dir == kOutput ? &audioOutputs : nullptr);
  if (type == kEvent) return dir == kInput ? &eventInputs : (dir == kOutput ? &eventOutputs : nullptr);
  return nullptr;
}

int32 PLUGIN_API SingleComponentEffect::getBusCount(MediaType type, BusDirection dir)
{
  const BusList* list = getBusList(type, dir);
  return list ? static_cast<int32>(list->size()) : 0;
}

tresult PLUGIN_API SingleComponentEffect::getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& info)
{
  BusList* list = getBusList(type, dir);
  if (!list || index < 0 || index >= static_cast<int32>(list->size())) return kInvalidArgument;
  Bus* bus = list->at(static_cast<size_t>(index));
  info.mediaType = type;
  info.direction = dir;
  return bus && bus->getInfo(info) ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API SingleComponentEffect::activateBus(MediaType type, BusDirection dir, int32 index, TBool state)
{
  BusList* list = getBusList(type, dir);
  if (!list || index < 0 || index >= static_cast<int32>(list->size())) return kInvalidArgument;
  Bus* bus = list->at(static_cast<size_t>(index));
  if (!bus) return kResultFalse;
  bus->setActive(state);
  return kResultTrue;
}

tresult PLUGIN_API SingleComponentEffect::setBusArrangements(SpeakerArrangement* /*inputs*/, int32 /*numIns*/,
                                                             SpeakerArrangement* /*outputs*/, int32 /*numOuts*/)
{
  return kResultFalse;
}

tresult PLUGIN_API SingleComponentEffect::getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr)
{
  BusList* list = getBusList(kAudio, dir);
  if (!list || index < 0 || index >= static_cast<int32>(list->size())) return kInvalidArgument;
  auto* bus = FCast<AudioBus>(list->at(static_cast<size_t>(index)));
  if (!bus) return kResultFalse;
  arr = bus->getArrangement();
  return kResultTrue;
}

tresult PLUGIN_API SingleComponentEffect::canProcessSampleSize(int32 symbolicSampleSize)
{
  return symbolicSampleSize == kSample32 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API SingleComponentEffect::setupProcessing(ProcessSetup& setup)
{
  processSetup = setup;
  return kResultOk;
}

AudioBus* SingleComponentEffect::addAudioInput(const TChar* name, SpeakerArrangement arr, BusType busType,
                                               int32 flags)
{
  auto* bus = new AudioBus(name, busType, flags, arr);
  audioInputs.push_back(IPtr<Bus>(bus, false));
  return bus;
}

AudioBus* SingleComponentEffect::addAudioOutput(const TChar* name, SpeakerArrangement arr, BusType busType,
                                                int32 flags)
{
  auto* bus = new AudioBus(name, busType, flags, arr);
  audioOutputs.push_back(IPtr<Bus>(bus, false));
  return bus;
}

AudioBus* SingleComponentEffect::getAudioInput(int32 index)
{
  if (index < 0 || index >= static_cast<int32>(audioInputs.size())) return nullptr;
  return FCast<AudioBus>(audioInputs.at(static_cast<size_t>(index)));
}

AudioBus* SingleComponentEffect::getAudioOutput(int32 index)
{
  if (index < 0 || index >= static_cast<int32>(audioOutputs.size())) return nullptr;
  return FCast<AudioBus>(audioOutputs.at(static_cast<size_t>(index)));
}

void SingleComponentEffect::removeAllBusses()
{
  audioInputs.clear();
  audioOutputs.clear();
  eventInputs.clear();
  eventOutputs.clear();
}

} // namespace Vst
} // namespace Steinberg
