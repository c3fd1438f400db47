#pragma once
// What a host calls on an instance: its life, its parameters by identifier, its settings chunks,
// the private data of its render context, and notifications. The create callback of an effect
// hands the host this interface with one reference.
#include "AAX.h"
#include "AAX_PlugInChunk.h"

class AAX_IACFEffectParameters : public IACFUnknown
{
public:
  // Life: the controller object stays with the instance until Uninitialize.
  virtual AAX_Result Initialize(IACFUnknown* controller) = 0;
  virtual AAX_Result Uninitialize() = 0;

  // Parameters. Texts are written into the caller's buffer of size bytes, always terminated.
  virtual AAX_Result GetNumberOfParameters(int32_t* count) = 0;
  virtual AAX_Result GetMasterBypassParameter(char* id, int32_t size) = 0;
  virtual AAX_Result GetParameterIndex(AAX_CParamID id, int32_t* index) = 0;
  virtual AAX_Result GetParameterIDFromIndex(int32_t index, char* id, int32_t size) = 0;
  virtual AAX_Result GetParameterName(AAX_CParamID id, char* name, int32_t size) = 0;
  virtual AAX_Result GetParameterIsAutomatable(AAX_CParamID id, AAX_CBoolean* automatable) = 0;
  virtual AAX_Result GetParameterNumberOfSteps(AAX_CParamID id, int32_t* steps) = 0;
  virtual AAX_Result GetParameterValueString(AAX_CParamID id, double normalizedValue, char* text, int32_t size) = 0;
  virtual AAX_Result GetParameterValueFromString(AAX_CParamID id, double* normalizedValue, const char* text) = 0;
  virtual AAX_Result GetParameterNormalizedValue(AAX_CParamID id, double* normalizedValue) = 0;
  virtual AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID id, double* normalizedValue) = 0;
  // The plug-in's own request for a new value (goes to the host's automation).
  virtual AAX_Result SetParameterNormalizedValue(AAX_CParamID id, double normalizedValue) = 0;
  // The host's delivery of a value: from here it takes effect.
  virtual AAX_Result UpdateParameterNormalizedValue(AAX_CParamID id, double normalizedValue,
                                                    AAX_EUpdateSource source) = 0;

  // Settings chunks.
  virtual AAX_Result GetNumberOfChunks(int32_t* count) = 0;
  virtual AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) = 0;
  virtual AAX_Result GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) = 0;
  virtual AAX_Result GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) = 0;
  virtual AAX_Result SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) = 0;
  virtual AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* chunk, AAX_CBoolean* isEqual) = 0;
  // How often the plug-in changed its own settings (the host reads it to mark the session).
  virtual AAX_Result GetNumberOfChanges(int32_t* count) = 0;

  // Fills a private-data field of the instance's render context, which the host allocated.
  virtual AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size) = 0;

  virtual AAX_Result NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size) = 0;

protected:
  ~AAX_IACFEffectParameters() = default;
};

class AAX_IACFEffectParameters_V2 : public AAX_IACFEffectParameters
{
public:
  // The host's idle-time call on its main thread.
  virtual AAX_Result TimerWakeup() = 0;

protected:
  ~AAX_IACFEffectParameters_V2() = default;
};

// An effect's create callback for its instances (selector 0): the new instance with one reference,
// or null. The callback's own return type is the module's instance class, whose first base is
// this interface, so the host may read the pointer as the interface.
using AAX_CreateEffectParametersProc = AAX_IACFEffectParameters_V2* (*)();

constexpr acfIID IID_AAX_IACFEffectParameters = {0xc0cef6e2, 0x1a60, 0x4fbd, {0x8e, 0xd1, 0xc9, 0x99, 0x3e, 0x55, 0xff, 0x2a}};
constexpr acfIID IID_AAX_IACFEffectParameters_V2 = {0x7a983c87, 0xd048, 0x4b6d, {0xb0, 0x72, 0x99, 0x10, 0x6d, 0x92, 0xc5, 0xf4}};
