#include "AAX_Parameters.h"

#include <cmath>
#include <cstring>
#include <type_traits>

namespace
{
double Clamp01(double v)
{
  if (!(v > 0.)) return 0.; // NaN too
  return v < 1. ? v : 1.;
}
} // namespace

template <class T> T AAX_CLinearTaperDelegate<T>::NormalizedToReal(double normalizedValue) const
{
  const double real = static_cast<double>(mMin) + Clamp01(normalizedValue) * (static_cast<double>(mMax) - mMin);
  if constexpr (std::is_integral_v<T>)
    return static_cast<T>(std::lround(real));
  else
    return static_cast<T>(real);
}

template <class T> double AAX_CLinearTaperDelegate<T>::RealToNormalized(T realValue) const
{
  if (mMax == mMin) return 0.;
  return Clamp01((static_cast<double>(realValue) - mMin) / (static_cast<double>(mMax) - mMin));
}

template class AAX_CLinearTaperDelegate<int32_t>;
template class AAX_CLinearTaperDelegate<double>;

AAX_IParameter::AAX_IParameter(const char* identifier, const char* name, bool automatable, int32_t numberOfSteps)
  : mIdentifier(identifier ? identifier : ""),
    mName(name ? name : ""),
    mAutomatable(automatable),
    mNumberOfSteps(numberOfSteps)
{
}

void AAX_IParameter::SetNormalizedValue(double normalizedValue)
{
  normalizedValue = Clamp01(normalizedValue);
  if (mAutomation)
    mAutomation->PostSetValueRequest(Identifier(), normalizedValue);
  else
    mNormalizedValue = normalizedValue;
}

void AAX_IParameter::UpdateNormalizedValue(double normalizedValue)
{
  mNormalizedValue = Clamp01(normalizedValue);
}

void AAX_IParameter::Touch()
{
  if (mAutomation) mAutomation->PostTouchRequest(Identifier());
}

void AAX_IParameter::Release()
{
  if (mAutomation) mAutomation->PostReleaseRequest(Identifier());
}

void AAX_IParameter::SetAutomationDelegate(AAX_IACFAutomationDelegate* delegate)
{
  if (mAutomation == delegate) return;
  if (mAutomation) mAutomation->UnregisterParameter(Identifier());
  mAutomation = delegate;
  if (mAutomation) mAutomation->RegisterParameter(Identifier());
}

AAX_IParameter* AAX_CParameterManager::AddParameter(std::unique_ptr<AAX_IParameter> parameter)
{
  if (!parameter) return nullptr;
  mParameters.push_back(std::move(parameter));
  AAX_IParameter* added = mParameters.back().get();
  added->SetAutomationDelegate(mAutomation);
  return added;
}

void AAX_CParameterManager::RemoveAllParameters()
{
  for (auto& parameter : mParameters) parameter->SetAutomationDelegate(nullptr);
  mParameters.clear();
}

AAX_IParameter* AAX_CParameterManager::GetParameter(int32_t index) const
{
  if (index < 0 || index >= NumParameters()) return nullptr;
  return mParameters[static_cast<size_t>(index)].get();
}

AAX_IParameter* AAX_CParameterManager::GetParameterByID(AAX_CParamID id) const
{
  return GetParameter(GetParameterIndex(id));
}

int32_t AAX_CParameterManager::GetParameterIndex(AAX_CParamID id) const
{
  if (!id) return -1;
  for (size_t i = 0; i < mParameters.size(); ++i)
    if (std::strcmp(mParameters[i]->Identifier(), id) == 0) return static_cast<int32_t>(i);
  return -1;
}

void AAX_CParameterManager::SetAutomationDelegate(AAX_IACFAutomationDelegate* delegate)
{
  mAutomation = delegate;
  for (auto& parameter : mParameters) parameter->SetAutomationDelegate(delegate);
}
