#pragma once
// The host's side of an effect's description, as the host hands it to the module during
// registration: the collection, effect descriptions, component descriptions and property maps.
// Every object the host makes through a New... call comes with one reference for the caller.
#include "AAX.h"

// The render callback of a component: one call for a run of instances' contexts.
using AAX_CProcessProc = void (*)(void* const instancesBegin[], const void* instancesEnd);

class AAX_IACFPropertyMap : public IACFUnknown
{
public:
  virtual AAX_CBoolean GetProperty(uint32_t property, AAX_CPropertyValue* value) const = 0;
  virtual AAX_Result AddProperty(uint32_t property, AAX_CPropertyValue value) = 0;
  virtual AAX_Result RemoveProperty(uint32_t property) = 0;

protected:
  ~AAX_IACFPropertyMap() = default;
};

// One component: the fields of its render context, by index, and its render callback.
class AAX_IACFComponentDescriptor : public IACFUnknown
{
public:
  virtual AAX_Result AddAudioIn(AAX_CFieldIndex field) = 0;
  virtual AAX_Result AddAudioOut(AAX_CFieldIndex field) = 0;
  virtual AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) = 0;
  virtual AAX_Result AddSideChainIn(AAX_CFieldIndex field) = 0;
  virtual AAX_Result AddMIDINode(AAX_CFieldIndex field, int32_t nodeType, const char* name, uint32_t channelMask) = 0;
  virtual AAX_Result AddPrivateData(AAX_CFieldIndex field, int32_t size) = 0;
  virtual AAX_Result NewPropertyMap(IACFUnknown** map) = 0;
  virtual AAX_Result AddProcessProc_Native(AAX_CProcessProc proc, IACFUnknown* properties) = 0;

protected:
  ~AAX_IACFComponentDescriptor() = default;
};

class AAX_IACFEffectDescriptor : public IACFUnknown
{
public:
  virtual AAX_Result NewComponentDescriptor(IACFUnknown** component) = 0;
  virtual AAX_Result AddComponent(IACFUnknown* component) = 0;
  virtual AAX_Result AddName(const char* name) = 0;
  virtual AAX_Result AddCategory(uint32_t category) = 0;
  virtual AAX_Result AddProcPtr(void* proc, AAX_CProcPtrID selector) = 0;
  virtual AAX_Result NewPropertyMap(IACFUnknown** map) = 0;
  virtual AAX_Result SetProperties(IACFUnknown* map) = 0;

protected:
  ~AAX_IACFEffectDescriptor() = default;
};

class AAX_IACFCollection : public IACFUnknown
{
public:
  virtual AAX_Result NewDescriptor(IACFUnknown** descriptor) = 0;
  virtual AAX_Result AddEffect(const char* effectID, IACFUnknown* descriptor) = 0;
  virtual AAX_Result SetManufacturerName(const char* name) = 0;
  virtual AAX_Result AddPackageName(const char* name) = 0;
  virtual AAX_Result SetPackageVersion(uint32_t version) = 0;

protected:
  ~AAX_IACFCollection() = default;
};

constexpr acfIID IID_AAX_IACFCollection = {0xfc98113c, 0x096b, 0x4049, {0x8b, 0xea, 0xd1, 0xbb, 0x55, 0xe9, 0x6f, 0x83}};
constexpr acfIID IID_AAX_IACFEffectDescriptor = {0x378acdf4, 0x0844, 0x456f, {0xbd, 0x4f, 0xa4, 0x12, 0xdf, 0x8c, 0x82, 0x0b}};
constexpr acfIID IID_AAX_IACFComponentDescriptor = {0x09a94e4a, 0xab34, 0x4bc4, {0x92, 0xc1, 0x6f, 0x43, 0x37, 0x04, 0x42, 0x5c}};
constexpr acfIID IID_AAX_IACFPropertyMap = {0xdd36e8f8, 0x0089, 0x499f, {0xb5, 0xb0, 0x0e, 0x63, 0xf5, 0xdb, 0xca, 0x31}};
