#pragma once
// The module's view of an effect's description while the host registers it. DescribeEffect fills
// a collection through these; the wrappers in AAX_VDescription.h pass every call to the host.
#include "AAX_IACFDescription.h"

class AAX_IPropertyMap
{
public:
  virtual ~AAX_IPropertyMap() = default;
  virtual AAX_CBoolean GetProperty(AAX_EProperty property, AAX_CPropertyValue* value) const = 0;
  virtual AAX_Result AddProperty(AAX_EProperty property, AAX_CPropertyValue value) = 0;
  virtual AAX_Result RemoveProperty(AAX_EProperty property) = 0;
  // The host's object behind the map.
  virtual IACFUnknown* GetIUnknown() const = 0;
};

class AAX_IComponentDescriptor
{
public:
  virtual ~AAX_IComponentDescriptor() = default;
  virtual AAX_Result AddAudioIn(AAX_CFieldIndex field) = 0;
  virtual AAX_Result AddAudioOut(AAX_CFieldIndex field) = 0;
  virtual AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) = 0;
  virtual AAX_Result AddSideChainIn(AAX_CFieldIndex field) = 0;
  virtual AAX_Result AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType nodeType, const char* name,
                                 uint32_t channelMask) = 0;
  virtual AAX_Result AddPrivateData(AAX_CFieldIndex field, int32_t size) = 0;
  // A fresh property map, owned by this descriptor; null when the host gives none.
  virtual AAX_IPropertyMap* NewPropertyMap() = 0;
  virtual AAX_Result AddProcessProc_Native(AAX_CProcessProc proc, AAX_IPropertyMap* properties) = 0;
  virtual IACFUnknown* GetIUnknown() const = 0;

  // A render callback over the component's own context record.
  template <class TContext>
  AAX_Result AddProcessProc_Native(void (*proc)(TContext* const instancesBegin[], const void* instancesEnd),
                                   AAX_IPropertyMap* properties)
  {
    return AddProcessProc_Native(reinterpret_cast<AAX_CProcessProc>(proc), properties);
  }
};

class AAX_IEffectDescriptor
{
public:
  virtual ~AAX_IEffectDescriptor() = default;
  // A fresh component description, owned by this descriptor; null when the host gives none.
  virtual AAX_IComponentDescriptor* NewComponentDescriptor() = 0;
  virtual AAX_Result AddComponent(AAX_IComponentDescriptor* component) = 0;
  virtual AAX_Result AddName(const char* name) = 0;
  virtual AAX_Result AddCategory(uint32_t category) = 0;
  virtual AAX_Result AddProcPtr(void* proc, AAX_CProcPtrID selector) = 0;
  virtual AAX_IPropertyMap* NewPropertyMap() = 0;
  virtual AAX_Result SetProperties(AAX_IPropertyMap* properties) = 0;
  virtual IACFUnknown* GetIUnknown() const = 0;
};

class AAX_ICollection
{
public:
  virtual ~AAX_ICollection() = default;
  // A fresh effect description, kept by the collection and released with it; null when the
  // host gives none.
  virtual AAX_IEffectDescriptor* NewDescriptor() = 0;
  virtual AAX_Result AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor) = 0;
  virtual AAX_Result SetManufacturerName(const char* name) = 0;
  virtual AAX_Result AddPackageName(const char* name) = 0;
  virtual AAX_Result SetPackageVersion(uint32_t version) = 0;
};
