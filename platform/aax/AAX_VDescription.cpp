#include "AAX_VDescription.h"

#include <new>

namespace
{
// Takes over the one reference a host's New... call hands out.
ACFPtr<IACFUnknown> Adopt(IACFUnknown* made)
{
  return ACFPtr<IACFUnknown>(made, false);
}

// Makes a wrapper over a host object and keeps it in owner; null when the host gave nothing.
template <class TWrapper, class TList> TWrapper* Keep(TList& owner, AAX_Result result, IACFUnknown* made)
{
  ACFPtr<IACFUnknown> host = Adopt(made);
  if (result != AAX_SUCCESS || !host) return nullptr;
  owner.push_back(std::make_unique<TWrapper>(std::move(host)));
  return owner.back().get();
}
} // namespace

// Property map

AAX_VPropertyMap::AAX_VPropertyMap(ACFPtr<IACFUnknown> host)
  : mUnknown(std::move(host)), mMap(ACFPtr<AAX_IACFPropertyMap>::Query(mUnknown.Get(), IID_AAX_IACFPropertyMap))
{
}

AAX_CBoolean AAX_VPropertyMap::GetProperty(AAX_EProperty property, AAX_CPropertyValue* value) const
{
  return mMap ? mMap->GetProperty(property, value) : 0;
}

AAX_Result AAX_VPropertyMap::AddProperty(AAX_EProperty property, AAX_CPropertyValue value)
{
  return mMap ? mMap->AddProperty(property, value) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VPropertyMap::RemoveProperty(AAX_EProperty property)
{
  return mMap ? mMap->RemoveProperty(property) : AAX_ERROR_NULL_OBJECT;
}

// Component description

AAX_VComponentDescriptor::AAX_VComponentDescriptor(ACFPtr<IACFUnknown> host)
  : mUnknown(std::move(host)),
    mComponent(ACFPtr<AAX_IACFComponentDescriptor>::Query(mUnknown.Get(), IID_AAX_IACFComponentDescriptor))
{
}

AAX_Result AAX_VComponentDescriptor::AddAudioIn(AAX_CFieldIndex field)
{
  return mComponent ? mComponent->AddAudioIn(field) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddAudioOut(AAX_CFieldIndex field)
{
  return mComponent ? mComponent->AddAudioOut(field) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddAudioBufferLength(AAX_CFieldIndex field)
{
  return mComponent ? mComponent->AddAudioBufferLength(field) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddSideChainIn(AAX_CFieldIndex field)
{
  return mComponent ? mComponent->AddSideChainIn(field) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType nodeType, const char* name,
                                                 uint32_t channelMask)
{
  return mComponent ? mComponent->AddMIDINode(field, nodeType, name, channelMask) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddPrivateData(AAX_CFieldIndex field, int32_t size)
{
  return mComponent ? mComponent->AddPrivateData(field, size) : AAX_ERROR_NULL_OBJECT;
}

AAX_IPropertyMap* AAX_VComponentDescriptor::NewPropertyMap()
{
  if (!mComponent) return nullptr;
  IACFUnknown* made = nullptr;
  const AAX_Result result = mComponent->NewPropertyMap(&made);
  return Keep<AAX_VPropertyMap>(mPropertyMaps, result, made);
}

AAX_Result AAX_VComponentDescriptor::AddProcessProc_Native(AAX_CProcessProc proc, AAX_IPropertyMap* properties)
{
  if (!mComponent) return AAX_ERROR_NULL_OBJECT;
  return mComponent->AddProcessProc_Native(proc, properties ? properties->GetIUnknown() : nullptr);
}

// Effect description

AAX_VEffectDescriptor::AAX_VEffectDescriptor(ACFPtr<IACFUnknown> host)
  : mUnknown(std::move(host)),
    mEffect(ACFPtr<AAX_IACFEffectDescriptor>::Query(mUnknown.Get(), IID_AAX_IACFEffectDescriptor))
{
}

AAX_IComponentDescriptor* AAX_VEffectDescriptor::NewComponentDescriptor()
{
  if (!mEffect) return nullptr;
  IACFUnknown* made = nullptr;
  const AAX_Result result = mEffect->NewComponentDescriptor(&made);
  return Keep<AAX_VComponentDescriptor>(mComponents, result, made);
}

AAX_Result AAX_VEffectDescriptor::AddComponent(AAX_IComponentDescriptor* component)
{
  if (!mEffect || !component) return AAX_ERROR_NULL_OBJECT;
  return mEffect->AddComponent(component->GetIUnknown());
}

AAX_Result AAX_VEffectDescriptor::AddName(const char* name)
{
  return mEffect ? mEffect->AddName(name) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VEffectDescriptor::AddCategory(uint32_t category)
{
  return mEffect ? mEffect->AddCategory(category) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VEffectDescriptor::AddProcPtr(void* proc, AAX_CProcPtrID selector)
{
  return mEffect ? mEffect->AddProcPtr(proc, selector) : AAX_ERROR_NULL_OBJECT;
}

AAX_IPropertyMap* AAX_VEffectDescriptor::NewPropertyMap()
{
  if (!mEffect) return nullptr;
  IACFUnknown* made = nullptr;
  const AAX_Result result = mEffect->NewPropertyMap(&made);
  return Keep<AAX_VPropertyMap>(mPropertyMaps, result, made);
}

AAX_Result AAX_VEffectDescriptor::SetProperties(AAX_IPropertyMap* properties)
{
  if (!mEffect || !properties) return AAX_ERROR_NULL_OBJECT;
  return mEffect->SetProperties(properties->GetIUnknown());
}

// Collection

AAX_VCollection::AAX_VCollection(IACFUnknown* hostUnknown)
  : mHostUnknown(hostUnknown),
    mCollection(ACFPtr<AAX_IACFCollection>::Query(hostUnknown, IID_AAX_IACFCollection))
{
}

AAX_VCollection::~AAX_VCollection() = default;

AAX_IEffectDescriptor* AAX_VCollection::NewDescriptor()
{
  if (!mCollection) return nullptr;
  IACFUnknown* made = nullptr;
  const AAX_Result result = mCollection->NewDescriptor(&made);
  return Keep<AAX_VEffectDescriptor>(mDescriptors, result, made);
}

AAX_Result AAX_VCollection::AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor)
{
  if (!mCollection || !descriptor) return AAX_ERROR_NULL_OBJECT;
  return mCollection->AddEffect(effectID, descriptor->GetIUnknown());
}

AAX_Result AAX_VCollection::SetManufacturerName(const char* name)
{
  return mCollection ? mCollection->SetManufacturerName(name) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VCollection::AddPackageName(const char* name)
{
  return mCollection ? mCollection->AddPackageName(name) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VCollection::SetPackageVersion(uint32_t version)
{
  return mCollection ? mCollection->SetPackageVersion(version) : AAX_ERROR_NULL_OBJECT;
}
