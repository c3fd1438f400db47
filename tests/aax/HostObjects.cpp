#include "HostObjects.h"

#include <stdexcept>

namespace AaxHost
{
namespace
{
AAX_Result Injected(const Failures& failures, const char* call)
{
  const auto it = failures.find(call);
  return it == failures.end() ? AAX_SUCCESS : it->second;
}

// The host object behind an unknown the module hands back, when it is one of ours.
template <class T> T* Ours(IACFUnknown* unknown)
{
  return dynamic_cast<T*>(unknown);
}
} // namespace

// Property map

ACFRESULT PropertyMap::QueryInterface(const acfIID& iid, void** out)
{
  if (!out) return ACF_E_POINTER;
  *out = nullptr;
  if (iid == IID_IACFUnknown || iid == IID_AAX_IACFPropertyMap) return Give<AAX_IACFPropertyMap>(out);
  return ACF_E_NOINTERFACE;
}

AAX_CBoolean PropertyMap::GetProperty(uint32_t property, AAX_CPropertyValue* value) const
{
  const auto it = mValues.find(property);
  if (it == mValues.end()) return 0;
  if (value) *value = it->second;
  return 1;
}

AAX_Result PropertyMap::AddProperty(uint32_t property, AAX_CPropertyValue value)
{
  mValues[property] = value;
  return AAX_SUCCESS;
}

AAX_Result PropertyMap::RemoveProperty(uint32_t property)
{
  mValues.erase(property);
  return AAX_SUCCESS;
}

AAX_CPropertyValue PropertyMap::Get(uint32_t property) const
{
  const auto it = mValues.find(property);
  return it == mValues.end() ? 0 : it->second;
}

// Component description

ComponentDescriptor::~ComponentDescriptor()
{
  for (PropertyMap* map : mMade) map->Release();
}

ACFRESULT ComponentDescriptor::QueryInterface(const acfIID& iid, void** out)
{
  if (!out) return ACF_E_POINTER;
  *out = nullptr;
  if (iid == IID_IACFUnknown || iid == IID_AAX_IACFComponentDescriptor) return Give<AAX_IACFComponentDescriptor>(out);
  return ACF_E_NOINTERFACE;
}

AAX_Result ComponentDescriptor::Record(FieldRequest request, const char* call)
{
  const AAX_Result injected = Injected(*mFailures, call);
  if (injected != AAX_SUCCESS) return injected;
  mFields.push_back(std::move(request));
  return AAX_SUCCESS;
}

AAX_Result ComponentDescriptor::AddAudioIn(AAX_CFieldIndex field)
{
  return Record({"audioIn", field, 0, "", 0, 0}, "AddAudioIn");
}

AAX_Result ComponentDescriptor::AddAudioOut(AAX_CFieldIndex field)
{
  return Record({"audioOut", field, 0, "", 0, 0}, "AddAudioOut");
}

AAX_Result ComponentDescriptor::AddAudioBufferLength(AAX_CFieldIndex field)
{
  return Record({"bufferLength", field, 0, "", 0, 0}, "AddAudioBufferLength");
}

AAX_Result ComponentDescriptor::AddSideChainIn(AAX_CFieldIndex field)
{
  return Record({"sideChain", field, 0, "", 0, 0}, "AddSideChainIn");
}

AAX_Result ComponentDescriptor::AddMIDINode(AAX_CFieldIndex field, int32_t nodeType, const char* name,
                                            uint32_t channelMask)
{
  return Record({"midi", field, nodeType, name ? name : "", channelMask, 0}, "AddMIDINode");
}

AAX_Result ComponentDescriptor::AddPrivateData(AAX_CFieldIndex field, int32_t size)
{
  return Record({"private", field, 0, "", 0, size}, "AddPrivateData");
}

AAX_Result ComponentDescriptor::NewPropertyMap(IACFUnknown** map)
{
  if (!map) return AAX_ERROR_NULL_OBJECT;
  *map = nullptr;
  const AAX_Result injected = Injected(*mFailures, "NewPropertyMap");
  if (injected != AAX_SUCCESS) return injected;
  auto* made = new PropertyMap();
  mMade.push_back(made); // the host's own reference
  made->AddRef();        // the caller's
  *map = made;
  return AAX_SUCCESS;
}

AAX_Result ComponentDescriptor::AddProcessProc_Native(AAX_CProcessProc proc, IACFUnknown* properties)
{
  const AAX_Result injected = Injected(*mFailures, "AddProcessProc_Native");
  if (injected != AAX_SUCCESS) return injected;
  mProc = proc;
  mProperties = Ours<PropertyMap>(properties);
  return AAX_SUCCESS;
}

const FieldRequest* ComponentDescriptor::Field(const std::string& kind) const
{
  for (const FieldRequest& request : mFields)
    if (request.kind == kind) return &request;
  return nullptr;
}

// Effect description

EffectDescriptor::~EffectDescriptor()
{
  for (ComponentDescriptor* component : mMadeComponents) component->Release();
  for (PropertyMap* map : mMadeMaps) map->Release();
}

ACFRESULT EffectDescriptor::QueryInterface(const acfIID& iid, void** out)
{
  if (!out) return ACF_E_POINTER;
  *out = nullptr;
  if (iid == IID_IACFUnknown || iid == IID_AAX_IACFEffectDescriptor) return Give<AAX_IACFEffectDescriptor>(out);
  return ACF_E_NOINTERFACE;
}

AAX_Result EffectDescriptor::NewComponentDescriptor(IACFUnknown** component)
{
  if (!component) return AAX_ERROR_NULL_OBJECT;
  *component = nullptr;
  const AAX_Result injected = Injected(*mFailures, "NewComponentDescriptor");
  if (injected != AAX_SUCCESS) return injected;
  auto* made = new ComponentDescriptor(mFailures);
  mMadeComponents.push_back(made);
  made->AddRef();
  *component = made;
  return AAX_SUCCESS;
}

AAX_Result EffectDescriptor::AddComponent(IACFUnknown* component)
{
  const AAX_Result injected = Injected(*mFailures, "AddComponent");
  if (injected != AAX_SUCCESS) return injected;
  ComponentDescriptor* ours = Ours<ComponentDescriptor>(component);
  if (!ours) return AAX_ERROR_NULL_OBJECT;
  mComponents.push_back(ours);
  return AAX_SUCCESS;
}

AAX_Result EffectDescriptor::AddName(const char* name)
{
  const AAX_Result injected = Injected(*mFailures, "AddName");
  if (injected != AAX_SUCCESS) return injected;
  mNames.emplace_back(name ? name : "");
  return AAX_SUCCESS;
}

AAX_Result EffectDescriptor::AddCategory(uint32_t category)
{
  const AAX_Result injected = Injected(*mFailures, "AddCategory");
  if (injected != AAX_SUCCESS) return injected;
  mCategories.push_back(category);
  return AAX_SUCCESS;
}

AAX_Result EffectDescriptor::AddProcPtr(void* proc, AAX_CProcPtrID selector)
{
  const AAX_Result injected = Injected(*mFailures, "AddProcPtr");
  if (injected != AAX_SUCCESS) return injected;
  mProcs[selector] = proc;
  return AAX_SUCCESS;
}

AAX_Result EffectDescriptor::NewPropertyMap(IACFUnknown** map)
{
  if (!map) return AAX_ERROR_NULL_OBJECT;
  auto* made = new PropertyMap();
  mMadeMaps.push_back(made);
  made->AddRef();
  *map = made;
  return AAX_SUCCESS;
}

AAX_Result EffectDescriptor::SetProperties(IACFUnknown* /*map*/)
{
  return AAX_SUCCESS;
}

void* EffectDescriptor::ProcPtr(AAX_CProcPtrID selector) const
{
  const auto it = mProcs.find(selector);
  return it == mProcs.end() ? nullptr : it->second;
}

// Collection

Collection::~Collection()
{
  for (EffectDescriptor* descriptor : mMadeDescriptors) descriptor->Release();
}

ACFRESULT Collection::QueryInterface(const acfIID& iid, void** out)
{
  if (!out) return ACF_E_POINTER;
  *out = nullptr;
  if (iid == IID_IACFUnknown) return Give<AAX_IACFCollection>(out);
  if (iid == IID_AAX_IACFCollection && !refuseCollection) return Give<AAX_IACFCollection>(out);
  if (iid == IID_IACFPluginDefinition && !refuseDefinition) return Give<IACFPluginDefinition>(out);
  return ACF_E_NOINTERFACE;
}

AAX_Result Collection::Answer(const char* call)
{
  mCalls.emplace_back(call);
  return Injected(*mFailures, call);
}

AAX_Result Collection::NewDescriptor(IACFUnknown** descriptor)
{
  if (!descriptor) return AAX_ERROR_NULL_OBJECT;
  *descriptor = nullptr;
  if (throwOnNewDescriptor) throw std::runtime_error("host failure");
  const AAX_Result injected = Answer("NewDescriptor");
  if (injected != AAX_SUCCESS) return injected;
  auto* made = new EffectDescriptor(mFailures);
  mMadeDescriptors.push_back(made);
  made->AddRef();
  *descriptor = made;
  return AAX_SUCCESS;
}

AAX_Result Collection::AddEffect(const char* effectID, IACFUnknown* descriptor)
{
  const AAX_Result injected = Answer("AddEffect");
  if (injected != AAX_SUCCESS) return injected;
  EffectDescriptor* ours = Ours<EffectDescriptor>(descriptor);
  if (!ours) return AAX_ERROR_NULL_OBJECT;
  mEffects.emplace_back(effectID ? effectID : "", ours);
  return AAX_SUCCESS;
}

AAX_Result Collection::SetManufacturerName(const char* name)
{
  mManufacturerNames.emplace_back(name ? name : "");
  return Answer("SetManufacturerName");
}

AAX_Result Collection::AddPackageName(const char* name)
{
  mPackageNames.emplace_back(name ? name : "");
  return Answer("AddPackageName");
}

AAX_Result Collection::SetPackageVersion(uint32_t version)
{
  mPackageVersions.push_back(version);
  return Answer("SetPackageVersion");
}

bool Collection::OnlyHostReferencesLeft() const
{
  for (const EffectDescriptor* effect : mMadeDescriptors)
  {
    if (effect->Refs() != 1) return false;
    for (const ComponentDescriptor* component : effect->MadeComponents())
      if (component->Refs() != 1) return false;
  }
  return true;
}

// Controller

ACFRESULT Controller::QueryInterface(const acfIID& iid, void** out)
{
  if (!out) return ACF_E_POINTER;
  *out = nullptr;
  if (iid == IID_IACFUnknown || iid == IID_AAX_IACFController) return Give<AAX_IACFController>(out);
  if (iid == IID_AAX_IACFAutomationDelegate && offerAutomation) return Give<AAX_IACFAutomationDelegate>(out);
  if (iid == IID_AAX_IACFEffectParameters && effect) return effect->QueryInterface(iid, out);
  return ACF_E_NOINTERFACE;
}

AAX_Result Controller::GetSampleRate(double* rate)
{
  if (!rate) return AAX_ERROR_NULL_OBJECT;
  *rate = sampleRate;
  return AAX_SUCCESS;
}

AAX_Result Controller::GetInputStemFormat(uint32_t* stem)
{
  if (!stem) return AAX_ERROR_NULL_OBJECT;
  *stem = inputStem;
  return AAX_SUCCESS;
}

AAX_Result Controller::GetOutputStemFormat(uint32_t* stem)
{
  if (!stem) return AAX_ERROR_NULL_OBJECT;
  *stem = outputStem;
  return AAX_SUCCESS;
}

AAX_Result Controller::GetSignalLatency(int32_t* samples)
{
  if (!samples) return AAX_ERROR_NULL_OBJECT;
  *samples = latency;
  return AAX_SUCCESS;
}

AAX_Result Controller::SetSignalLatency(int32_t samples)
{
  latency = samples;
  return AAX_SUCCESS;
}

AAX_Result Controller::RegisterParameter(AAX_CParamID id)
{
  mRequests.push_back({"register", id ? id : "", 0.});
  return AAX_SUCCESS;
}

AAX_Result Controller::UnregisterParameter(AAX_CParamID id)
{
  mRequests.push_back({"unregister", id ? id : "", 0.});
  return AAX_SUCCESS;
}

AAX_Result Controller::PostSetValueRequest(AAX_CParamID id, double value)
{
  mRequests.push_back({"set", id ? id : "", value});
  mPending.emplace_back(id ? id : "", value);
  return AAX_SUCCESS;
}

AAX_Result Controller::PostCurrentValue(AAX_CParamID id, double value)
{
  mRequests.push_back({"current", id ? id : "", value});
  return AAX_SUCCESS;
}

AAX_Result Controller::PostTouchRequest(AAX_CParamID id)
{
  mRequests.push_back({"touch", id ? id : "", 0.});
  return AAX_SUCCESS;
}

AAX_Result Controller::PostReleaseRequest(AAX_CParamID id)
{
  mRequests.push_back({"release", id ? id : "", 0.});
  return AAX_SUCCESS;
}

int Controller::Pump(AAX_IACFEffectParameters* target)
{
  std::vector<std::pair<std::string, double>> pending;
  pending.swap(mPending);
  for (const auto& request : pending)
    target->UpdateParameterNormalizedValue(request.first.c_str(), request.second, AAX_eUpdateSource_Parameter);
  return static_cast<int>(pending.size());
}

std::vector<AutomationRequest> Controller::Requests(const std::string& kind) const
{
  std::vector<AutomationRequest> out;
  for (const AutomationRequest& request : mRequests)
    if (request.kind == kind) out.push_back(request);
  return out;
}
} // namespace AaxHost
