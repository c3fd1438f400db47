#pragma once
// The description objects over the host's: each holds one reference to the host's object and
// passes every call on. Objects made through a New... call belong to the object that made them.
#include <memory>
#include <vector>

#include "AAX_IDescription.h"

class AAX_VPropertyMap : public AAX_IPropertyMap
{
public:
  explicit AAX_VPropertyMap(ACFPtr<IACFUnknown> host);
  AAX_CBoolean GetProperty(AAX_EProperty property, AAX_CPropertyValue* value) const override;
  AAX_Result AddProperty(AAX_EProperty property, AAX_CPropertyValue value) override;
  AAX_Result RemoveProperty(AAX_EProperty property) override;
  IACFUnknown* GetIUnknown() const override { return mUnknown.Get(); }

private:
  ACFPtr<IACFUnknown> mUnknown;
  ACFPtr<AAX_IACFPropertyMap> mMap;
};

class AAX_VComponentDescriptor : public AAX_IComponentDescriptor
{
public:
  explicit AAX_VComponentDescriptor(ACFPtr<IACFUnknown> host);
  using AAX_IComponentDescriptor::AddProcessProc_Native;
  AAX_Result AddAudioIn(AAX_CFieldIndex field) override;
  AAX_Result AddAudioOut(AAX_CFieldIndex field) override;
  AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) override;
  AAX_Result AddSideChainIn(AAX_CFieldIndex field) override;
  AAX_Result AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType nodeType, const char* name,
                         uint32_t channelMask) override;
  AAX_Result AddPrivateData(AAX_CFieldIndex field, int32_t size) override;
  AAX_IPropertyMap* NewPropertyMap() override;
  AAX_Result AddProcessProc_Native(AAX_CProcessProc proc, AAX_IPropertyMap* properties) override;
  IACFUnknown* GetIUnknown() const override { return mUnknown.Get(); }

private:
  ACFPtr<IACFUnknown> mUnknown;
  ACFPtr<AAX_IACFComponentDescriptor> mComponent;
  std::vector<std::unique_ptr<AAX_VPropertyMap>> mPropertyMaps;
};

class AAX_VEffectDescriptor : public AAX_IEffectDescriptor
{
public:
  explicit AAX_VEffectDescriptor(ACFPtr<IACFUnknown> host);
  AAX_IComponentDescriptor* NewComponentDescriptor() override;
  AAX_Result AddComponent(AAX_IComponentDescriptor* component) override;
  AAX_Result AddName(const char* name) override;
  AAX_Result AddCategory(uint32_t category) override;
  AAX_Result AddProcPtr(void* proc, AAX_CProcPtrID selector) override;
  AAX_IPropertyMap* NewPropertyMap() override;
  AAX_Result SetProperties(AAX_IPropertyMap* properties) override;
  IACFUnknown* GetIUnknown() const override { return mUnknown.Get(); }

private:
  ACFPtr<IACFUnknown> mUnknown;
  ACFPtr<AAX_IACFEffectDescriptor> mEffect;
  std::vector<std::unique_ptr<AAX_VComponentDescriptor>> mComponents;
  std::vector<std::unique_ptr<AAX_VPropertyMap>> mPropertyMaps;
};

// The collection over the host object that registration hands to the module.
class AAX_VCollection : public AAX_ICollection
{
public:
  explicit AAX_VCollection(IACFUnknown* hostUnknown);
  ~AAX_VCollection() override;
  AAX_VCollection(const AAX_VCollection&) = delete;
  AAX_VCollection& operator=(const AAX_VCollection&) = delete;

  AAX_IEffectDescriptor* NewDescriptor() override;
  AAX_Result AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor) override;
  AAX_Result SetManufacturerName(const char* name) override;
  AAX_Result AddPackageName(const char* name) override;
  AAX_Result SetPackageVersion(uint32_t version) override;

  // The host object the collection was made over.
  IACFUnknown* GetHostUnknown() const { return mHostUnknown; }

private:
  IACFUnknown* mHostUnknown;
  ACFPtr<AAX_IACFCollection> mCollection;
  std::vector<std::unique_ptr<AAX_VEffectDescriptor>> mDescriptors;
};
