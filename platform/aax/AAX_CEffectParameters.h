#pragma once
// The instance object a host holds: AAX_IEffectParameters joins the host-facing interface to the
// reference-counted base, and AAX_CEffectParameters answers every call from its parameter
// manager, with no settings chunks. A plug-in derives from it, fills the parameter manager in
// EffectInit and overrides what it does differently.
#include <string>

#include "AAX_IACFEffectParameters.h"
#include "AAX_Parameters.h"
#include "CACFUnknown.h"

// The host-facing interface comes first: a create callback's pointer is the interface's too.
class AAX_IEffectParameters : public AAX_IACFEffectParameters_V2, public CACFUnknown
{
public:
  ACF_FORWARD_UNKNOWN_TO_BASE()
  ACFRESULT InternalQueryInterface(const acfIID& iid, void** ppOut) override;

protected:
  IACFUnknown* UnknownFace() override { return static_cast<AAX_IACFEffectParameters*>(this); }
};

class AAX_CEffectParameters : public AAX_IEffectParameters
{
public:
  AAX_CEffectParameters();
  ~AAX_CEffectParameters() override;

  AAX_Result Initialize(IACFUnknown* controller) override;
  AAX_Result Uninitialize() override;

  AAX_Result GetNumberOfParameters(int32_t* count) override;
  AAX_Result GetMasterBypassParameter(char* id, int32_t size) override;
  AAX_Result GetParameterIndex(AAX_CParamID id, int32_t* index) override;
  AAX_Result GetParameterIDFromIndex(int32_t index, char* id, int32_t size) override;
  AAX_Result GetParameterName(AAX_CParamID id, char* name, int32_t size) override;
  AAX_Result GetParameterIsAutomatable(AAX_CParamID id, AAX_CBoolean* automatable) override;
  AAX_Result GetParameterNumberOfSteps(AAX_CParamID id, int32_t* steps) override;
  AAX_Result GetParameterValueString(AAX_CParamID id, double normalizedValue, char* text, int32_t size) override;
  AAX_Result GetParameterValueFromString(AAX_CParamID id, double* normalizedValue, const char* text) override;
  AAX_Result GetParameterNormalizedValue(AAX_CParamID id, double* normalizedValue) override;
  AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID id, double* normalizedValue) override;
  AAX_Result SetParameterNormalizedValue(AAX_CParamID id, double normalizedValue) override;
  AAX_Result UpdateParameterNormalizedValue(AAX_CParamID id, double normalizedValue,
                                            AAX_EUpdateSource source) override;

  AAX_Result GetNumberOfChunks(int32_t* count) override;
  AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) override;
  AAX_Result GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) override;
  AAX_Result GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) override;
  AAX_Result SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) override;
  AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* chunk, AAX_CBoolean* isEqual) override;
  AAX_Result GetNumberOfChanges(int32_t* count) override;

  AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size) override;
  AAX_Result NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size) override;
  AAX_Result TimerWakeup() override { return AAX_SUCCESS; }

protected:
  // The plug-in's own initialisation, at the end of Initialize.
  virtual AAX_Result EffectInit() { return AAX_SUCCESS; }

  // The host's controller while initialised, else null.
  AAX_IACFController* Controller() const { return mController.Get(); }
  AAX_CParameterManager& ParameterManager() { return mParameterManager; }
  void SetMasterBypassID(const char* id) { mMasterBypassID = id ? id : ""; }
  // The start and the end of a gesture on a parameter, towards the host's automation.
  AAX_Result TouchParameter(AAX_CParamID id);
  AAX_Result ReleaseParameter(AAX_CParamID id);

  // Counted up by the plug-in whenever it changes its own settings.
  int32_t mNumPlugInChanges = 0;

private:
  // A property of the parameter id into out: unknown identifiers and a missing out answered.
  template <class T, class F> AAX_Result Answer(AAX_CParamID id, T* out, F&& read) const;

  ACFPtr<AAX_IACFController> mController;
  ACFPtr<AAX_IACFAutomationDelegate> mAutomation;
  AAX_CParameterManager mParameterManager;
  std::string mMasterBypassID;
};
