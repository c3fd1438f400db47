#pragma once
// The host's side of an AAX registration and of a running instance, for the test host: a
// collection with its effect descriptions, component descriptions and property maps that record
// what the module tells them, and a controller with its automation delegate that records the
// plug-in's requests and hands set-value requests back as updates when pumped. Failures can be
// injected by call name. Every object counts its references and is deleted by its last Release.
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AAX_IACFController.h"
#include "AAX_IACFDescription.h"
#include "AAX_IACFEffectParameters.h"

namespace AaxHost
{
// Reference counting shared by the host's objects: one reference at creation.
template <class... Interfaces> class HostObject : public Interfaces...
{
public:
  HostObject() = default;
  HostObject(const HostObject&) = delete;
  HostObject& operator=(const HostObject&) = delete;
  virtual ~HostObject() = default;

  acfUInt32 AddRef() override { return ++mRefs; }
  acfUInt32 Release() override
  {
    const acfUInt32 left = --mRefs;
    if (left == 0) delete this;
    return left;
  }
  acfUInt32 Refs() const { return mRefs.load(); }

protected:
  // Hands out this object as the interface T with one more reference.
  template <class T> ACFRESULT Give(void** out)
  {
    *out = static_cast<T*>(this);
    AddRef();
    return ACF_OK;
  }

private:
  std::atomic<acfUInt32> mRefs{1};
};

// Call names ("AddName", "NewDescriptor", ...) whose calls answer the given code instead.
using Failures = std::map<std::string, AAX_Result>;

class PropertyMap : public HostObject<AAX_IACFPropertyMap>
{
public:
  ACFRESULT QueryInterface(const acfIID& iid, void** out) override;
  AAX_CBoolean GetProperty(uint32_t property, AAX_CPropertyValue* value) const override;
  AAX_Result AddProperty(uint32_t property, AAX_CPropertyValue value) override;
  AAX_Result RemoveProperty(uint32_t property) override;

  bool Has(uint32_t property) const { return mValues.count(property) != 0; }
  AAX_CPropertyValue Get(uint32_t property) const;
  size_t Count() const { return mValues.size(); }

private:
  std::map<uint32_t, AAX_CPropertyValue> mValues;
};

// One request for a field of the render context.
struct FieldRequest
{
  std::string kind; // "audioIn", "audioOut", "bufferLength", "sideChain", "midi", "private"
  AAX_CFieldIndex field;
  int32_t nodeType;
  std::string name;
  uint32_t mask;
  int32_t size;
};

class ComponentDescriptor : public HostObject<AAX_IACFComponentDescriptor>
{
public:
  explicit ComponentDescriptor(std::shared_ptr<Failures> failures) : mFailures(std::move(failures)) {}
  ~ComponentDescriptor() override;
  ACFRESULT QueryInterface(const acfIID& iid, void** out) override;
  AAX_Result AddAudioIn(AAX_CFieldIndex field) override;
  AAX_Result AddAudioOut(AAX_CFieldIndex field) override;
  AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) override;
  AAX_Result AddSideChainIn(AAX_CFieldIndex field) override;
  AAX_Result AddMIDINode(AAX_CFieldIndex field, int32_t nodeType, const char* name, uint32_t channelMask) override;
  AAX_Result AddPrivateData(AAX_CFieldIndex field, int32_t size) override;
  AAX_Result NewPropertyMap(IACFUnknown** map) override;
  AAX_Result AddProcessProc_Native(AAX_CProcessProc proc, IACFUnknown* properties) override;

  // The request of a kind (the first), or null.
  const FieldRequest* Field(const std::string& kind) const;
  const std::vector<FieldRequest>& Fields() const { return mFields; }
  // The properties handed over with the render callback.
  const PropertyMap* Properties() const { return mProperties; }
  AAX_CProcessProc Proc() const { return mProc; }

private:
  AAX_Result Record(FieldRequest request, const char* call);

  std::shared_ptr<Failures> mFailures;
  std::vector<FieldRequest> mFields;
  std::vector<PropertyMap*> mMade;
  PropertyMap* mProperties = nullptr;
  AAX_CProcessProc mProc = nullptr;
};

class EffectDescriptor : public HostObject<AAX_IACFEffectDescriptor>
{
public:
  explicit EffectDescriptor(std::shared_ptr<Failures> failures) : mFailures(std::move(failures)) {}
  ~EffectDescriptor() override;
  ACFRESULT QueryInterface(const acfIID& iid, void** out) override;
  AAX_Result NewComponentDescriptor(IACFUnknown** component) override;
  AAX_Result AddComponent(IACFUnknown* component) override;
  AAX_Result AddName(const char* name) override;
  AAX_Result AddCategory(uint32_t category) override;
  AAX_Result AddProcPtr(void* proc, AAX_CProcPtrID selector) override;
  AAX_Result NewPropertyMap(IACFUnknown** map) override;
  AAX_Result SetProperties(IACFUnknown* map) override;

  const std::vector<std::string>& Names() const { return mNames; }
  const std::vector<uint32_t>& Categories() const { return mCategories; }
  // The components added, in order.
  const std::vector<ComponentDescriptor*>& Components() const { return mComponents; }
  const std::vector<ComponentDescriptor*>& MadeComponents() const { return mMadeComponents; }
  void* ProcPtr(AAX_CProcPtrID selector) const;
  size_t ProcPtrCount() const { return mProcs.size(); }

private:
  std::shared_ptr<Failures> mFailures;
  std::vector<std::string> mNames;
  std::vector<uint32_t> mCategories;
  std::vector<ComponentDescriptor*> mComponents;
  std::vector<ComponentDescriptor*> mMadeComponents;
  std::vector<PropertyMap*> mMadeMaps;
  std::map<AAX_CProcPtrID, void*> mProcs;
};

// The host object of a registration: the collection, and the host's plug-in definition.
class Collection : public HostObject<AAX_IACFCollection, IACFPluginDefinition>
{
public:
  Collection() : mFailures(std::make_shared<Failures>()) {}
  ~Collection() override;
  ACFRESULT QueryInterface(const acfIID& iid, void** out) override;
  acfUInt32 AddRef() override { return HostObject::AddRef(); }
  acfUInt32 Release() override { return HostObject::Release(); }
  AAX_Result NewDescriptor(IACFUnknown** descriptor) override;
  AAX_Result AddEffect(const char* effectID, IACFUnknown* descriptor) override;
  AAX_Result SetManufacturerName(const char* name) override;
  AAX_Result AddPackageName(const char* name) override;
  AAX_Result SetPackageVersion(uint32_t version) override;

  // The object as the host hands it over.
  IACFUnknown* Unknown() { return static_cast<AAX_IACFCollection*>(this); }
  Failures& Fail() { return *mFailures; }
  bool refuseDefinition = false;  // no plug-in definition interface
  bool refuseCollection = false;  // no collection interface
  bool throwOnNewDescriptor = false;

  // Every call in order, by name.
  const std::vector<std::string>& Calls() const { return mCalls; }
  const std::vector<std::pair<std::string, EffectDescriptor*>>& Effects() const { return mEffects; }
  const std::vector<EffectDescriptor*>& MadeDescriptors() const { return mMadeDescriptors; }
  const std::vector<std::string>& ManufacturerNames() const { return mManufacturerNames; }
  const std::vector<std::string>& PackageNames() const { return mPackageNames; }
  const std::vector<uint32_t>& PackageVersions() const { return mPackageVersions; }
  // True when every object the module was handed has been given back (only the host's own
  // references are left).
  bool OnlyHostReferencesLeft() const;

private:
  AAX_Result Answer(const char* call);

  std::shared_ptr<Failures> mFailures;
  std::vector<std::string> mCalls;
  std::vector<std::pair<std::string, EffectDescriptor*>> mEffects;
  std::vector<EffectDescriptor*> mMadeDescriptors;
  std::vector<std::string> mManufacturerNames;
  std::vector<std::string> mPackageNames;
  std::vector<uint32_t> mPackageVersions;
};

// What the plug-in asked of the host's automation.
struct AutomationRequest
{
  std::string kind; // "register", "unregister", "set", "current", "touch", "release"
  std::string id;
  double value;
};

// The host's controller of one instance, with its automation delegate. It also answers the
// instance's effect parameters, for the editor.
class Controller : public HostObject<AAX_IACFController, AAX_IACFAutomationDelegate>
{
public:
  Controller(double sampleRate, uint32_t inputStem, uint32_t outputStem)
    : sampleRate(sampleRate), inputStem(inputStem), outputStem(outputStem)
  {
  }
  ACFRESULT QueryInterface(const acfIID& iid, void** out) override;
  acfUInt32 AddRef() override { return HostObject::AddRef(); }
  acfUInt32 Release() override { return HostObject::Release(); }

  AAX_Result GetSampleRate(double* rate) override;
  AAX_Result GetInputStemFormat(uint32_t* stem) override;
  AAX_Result GetOutputStemFormat(uint32_t* stem) override;
  AAX_Result GetSignalLatency(int32_t* samples) override;
  AAX_Result SetSignalLatency(int32_t samples) override;

  AAX_Result RegisterParameter(AAX_CParamID id) override;
  AAX_Result UnregisterParameter(AAX_CParamID id) override;
  AAX_Result PostSetValueRequest(AAX_CParamID id, double value) override;
  AAX_Result PostCurrentValue(AAX_CParamID id, double value) override;
  AAX_Result PostTouchRequest(AAX_CParamID id) override;
  AAX_Result PostReleaseRequest(AAX_CParamID id) override;

  // The object as the host hands it over.
  IACFUnknown* Unknown() { return static_cast<AAX_IACFController*>(this); }
  // Delivers the waiting set-value requests to the instance as updates, in order; returns how many.
  int Pump(AAX_IACFEffectParameters* effect);
  std::vector<AutomationRequest> Requests(const std::string& kind) const;
  void ClearRequests() { mRequests.clear(); }

  double sampleRate;
  uint32_t inputStem;
  uint32_t outputStem;
  int32_t latency = 0;
  bool offerAutomation = true;
  // What the controller answers for the effect parameters (not owned).
  AAX_IACFEffectParameters* effect = nullptr;

private:
  std::vector<AutomationRequest> mRequests;
  std::vector<std::pair<std::string, double>> mPending;
};
} // namespace AaxHost
