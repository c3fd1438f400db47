#include "AAX_CEffectParameters.h"

#include <cmath>
#include <cstring>

#include "AAX_Guard.h"

ACFRESULT AAX_IEffectParameters::InternalQueryInterface(const acfIID& iid, void** ppOut)
{
  if (!ppOut) return ACF_E_POINTER;
  if (iid == IID_AAX_IACFEffectParameters || iid == IID_AAX_IACFEffectParameters_V2)
  {
    *ppOut = static_cast<AAX_IACFEffectParameters_V2*>(this);
    InternalAddRef();
    return ACF_OK;
  }
  return CACFUnknown::InternalQueryInterface(iid, ppOut);
}

template <class T, class F> AAX_Result AAX_CEffectParameters::Answer(AAX_CParamID id, T* out, F&& read) const
{
  const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  if (!out) return AAX_ERROR_NULL_OBJECT;
  *out = read(*parameter);
  return AAX_SUCCESS;
}

AAX_CEffectParameters::AAX_CEffectParameters() = default;

AAX_CEffectParameters::~AAX_CEffectParameters()
{
  mParameterManager.RemoveAllParameters();
}

AAX_Result AAX_CEffectParameters::Initialize(IACFUnknown* controller)
{
  return AAX_Guarded([&] {
    if (!controller) return AAX_ERROR_NULL_OBJECT;
    mController = ACFPtr<AAX_IACFController>::Query(controller, IID_AAX_IACFController);
    if (!mController) return AAX_ERROR_NULL_OBJECT;
    mAutomation = ACFPtr<AAX_IACFAutomationDelegate>::Query(controller, IID_AAX_IACFAutomationDelegate);
    mParameterManager.SetAutomationDelegate(mAutomation.Get());
    return EffectInit();
  });
}

AAX_Result AAX_CEffectParameters::Uninitialize()
{
  return AAX_Guarded([&] {
    mParameterManager.RemoveAllParameters();
    mParameterManager.SetAutomationDelegate(nullptr);
    mAutomation.Reset();
    mController.Reset();
    return AAX_SUCCESS;
  });
}

AAX_Result AAX_CEffectParameters::GetNumberOfParameters(int32_t* count)
{
  if (!count) return AAX_ERROR_NULL_OBJECT;
  *count = mParameterManager.NumParameters();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetMasterBypassParameter(char* id, int32_t size)
{
  return AAX_Guarded([&] { return AAX_CopyText(mMasterBypassID.c_str(), id, size); });
}

AAX_Result AAX_CEffectParameters::GetParameterIndex(AAX_CParamID id, int32_t* index)
{
  if (!index) return AAX_ERROR_NULL_OBJECT;
  *index = mParameterManager.GetParameterIndex(id);
  return *index >= 0 ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID;
}

AAX_Result AAX_CEffectParameters::GetParameterIDFromIndex(int32_t index, char* id, int32_t size)
{
  const AAX_IParameter* parameter = mParameterManager.GetParameter(index);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  return AAX_CopyText(parameter->Identifier(), id, size);
}

AAX_Result AAX_CEffectParameters::GetParameterName(AAX_CParamID id, char* name, int32_t size)
{
  const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  return AAX_CopyText(parameter->Name(), name, size);
}

AAX_Result AAX_CEffectParameters::GetParameterIsAutomatable(AAX_CParamID id, AAX_CBoolean* automatable)
{
  return Answer(id, automatable, [](const AAX_IParameter& p) { return AAX_CBoolean(p.Automatable() ? 1 : 0); });
}

AAX_Result AAX_CEffectParameters::GetParameterNumberOfSteps(AAX_CParamID id, int32_t* steps)
{
  return Answer(id, steps, [](const AAX_IParameter& p) { return p.NumberOfSteps(); });
}

AAX_Result AAX_CEffectParameters::GetParameterValueString(AAX_CParamID id, double normalizedValue, char* text,
                                                          int32_t size)
{
  return AAX_Guarded([&] {
    const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
    if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
    return AAX_CopyText(parameter->GetValueString(normalizedValue).c_str(), text, size);
  });
}

AAX_Result AAX_CEffectParameters::GetParameterValueFromString(AAX_CParamID id, double* normalizedValue,
                                                              const char* text)
{
  return AAX_Guarded([&] {
    const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
    if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
    if (!normalizedValue || !text) return AAX_ERROR_NULL_OBJECT;
    return parameter->GetNormalizedValueFromString(text, normalizedValue) ? AAX_SUCCESS : AAX_ERROR_INVALID_ARGUMENT;
  });
}

AAX_Result AAX_CEffectParameters::GetParameterNormalizedValue(AAX_CParamID id, double* normalizedValue)
{
  return Answer(id, normalizedValue, [](const AAX_IParameter& p) { return p.GetNormalizedValue(); });
}

AAX_Result AAX_CEffectParameters::GetParameterDefaultNormalizedValue(AAX_CParamID id, double* normalizedValue)
{
  return Answer(id, normalizedValue, [](const AAX_IParameter& p) { return p.GetNormalizedDefaultValue(); });
}

AAX_Result AAX_CEffectParameters::SetParameterNormalizedValue(AAX_CParamID id, double normalizedValue)
{
  AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  parameter->SetNormalizedValue(normalizedValue);
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedValue(AAX_CParamID id, double normalizedValue,
                                                                 AAX_EUpdateSource /*source*/)
{
  AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  if (std::isnan(normalizedValue)) return AAX_ERROR_INVALID_ARGUMENT;
  parameter->UpdateNormalizedValue(normalizedValue);
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::TouchParameter(AAX_CParamID id)
{
  AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  parameter->Touch();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::ReleaseParameter(AAX_CParamID id)
{
  AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  parameter->Release();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfChunks(int32_t* count)
{
  if (!count) return AAX_ERROR_NULL_OBJECT;
  *count = 0;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunkIDFromIndex(int32_t /*index*/, AAX_CTypeID* chunkID)
{
  if (chunkID) *chunkID = 0;
  return AAX_ERROR_INVALID_CHUNK_INDEX;
}

AAX_Result AAX_CEffectParameters::GetChunkSize(AAX_CTypeID /*chunkID*/, uint32_t* size)
{
  if (size) *size = 0;
  return AAX_ERROR_INVALID_CHUNK_ID;
}

AAX_Result AAX_CEffectParameters::GetChunk(AAX_CTypeID /*chunkID*/, AAX_SPlugInChunk* /*chunk*/)
{
  return AAX_ERROR_INVALID_CHUNK_ID;
}

AAX_Result AAX_CEffectParameters::SetChunk(AAX_CTypeID /*chunkID*/, const AAX_SPlugInChunk* /*chunk*/)
{
  return AAX_ERROR_INVALID_CHUNK_ID;
}

AAX_Result AAX_CEffectParameters::CompareActiveChunk(const AAX_SPlugInChunk* /*chunk*/, AAX_CBoolean* isEqual)
{
  if (!isEqual) return AAX_ERROR_NULL_OBJECT;
  *isEqual = 1;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfChanges(int32_t* count)
{
  if (!count) return AAX_ERROR_NULL_OBJECT;
  *count = mNumPlugInChanges;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::ResetFieldData(AAX_CFieldIndex /*field*/, void* data, uint32_t size)
{
  if (data && size > 0) std::memset(data, 0, size);
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::NotificationReceived(AAX_CTypeID /*type*/, const void* /*data*/, uint32_t /*size*/)
{
  return AAX_SUCCESS;
}
