#pragma once
// The plug-in side of host parameters: a parameter with its identifier, name, taper (real value
// to normalised position and back), display (value to text and back) and normalised value, and
// the manager that owns an instance's parameters. A change the plug-in asks for goes to the
// host's automation delegate when there is one; the host's update stores it.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AAX_IACFController.h"

template <class T> class AAX_ITaperDelegate
{
public:
  virtual ~AAX_ITaperDelegate() = default;
  virtual std::unique_ptr<AAX_ITaperDelegate> Clone() const = 0;
  virtual T NormalizedToReal(double normalizedValue) const = 0;
  virtual double RealToNormalized(T realValue) const = 0;
};

template <class T> class AAX_IDisplayDelegate
{
public:
  virtual ~AAX_IDisplayDelegate() = default;
  virtual std::unique_ptr<AAX_IDisplayDelegate> Clone() const = 0;
  virtual std::string ValueToString(T value) const = 0;
  // False when the text names no value.
  virtual bool StringToValue(const char* text, T* value) const = 0;
};

// Straight line between min and max; an integer value is rounded to the nearest whole number.
template <class T> class AAX_CLinearTaperDelegate : public AAX_ITaperDelegate<T>
{
public:
  AAX_CLinearTaperDelegate(T minValue, T maxValue) : mMin(minValue), mMax(maxValue) {}
  std::unique_ptr<AAX_ITaperDelegate<T>> Clone() const override
  {
    return std::make_unique<AAX_CLinearTaperDelegate>(*this);
  }
  T NormalizedToReal(double normalizedValue) const override;
  double RealToNormalized(T realValue) const override;

private:
  T mMin;
  T mMax;
};
extern template class AAX_CLinearTaperDelegate<int32_t>;
extern template class AAX_CLinearTaperDelegate<double>;

class AAX_IParameter
{
public:
  AAX_IParameter(const char* identifier, const char* name, bool automatable, int32_t numberOfSteps);
  virtual ~AAX_IParameter() = default;

  const char* Identifier() const { return mIdentifier.c_str(); }
  const char* Name() const { return mName.c_str(); }
  bool Automatable() const { return mAutomatable; }
  // 0 for a continuous parameter.
  int32_t NumberOfSteps() const { return mNumberOfSteps; }

  double GetNormalizedValue() const { return mNormalizedValue.load(std::memory_order_relaxed); }
  virtual double GetNormalizedDefaultValue() const = 0;
  virtual std::string GetValueString(double normalizedValue) const = 0;
  virtual bool GetNormalizedValueFromString(const char* text, double* normalizedValue) const = 0;

  // The plug-in asks for a value: the request goes to the host's automation, or, without one,
  // the value is stored at once.
  void SetNormalizedValue(double normalizedValue);
  // The host's value, clamped to 0..1.
  void UpdateNormalizedValue(double normalizedValue);
  void Touch();
  void Release();

  void SetAutomationDelegate(AAX_IACFAutomationDelegate* delegate);

private:
  std::string mIdentifier;
  std::string mName;
  bool mAutomatable;
  int32_t mNumberOfSteps;
  std::atomic<double> mNormalizedValue{0.}; // the host's threads write it, the audio thread may read it
  AAX_IACFAutomationDelegate* mAutomation = nullptr;
};

template <class T> class AAX_CParameter : public AAX_IParameter
{
public:
  AAX_CParameter(const char* identifier, const char* name, T defaultValue, const AAX_ITaperDelegate<T>& taper,
                 const AAX_IDisplayDelegate<T>& display, bool automatable, int32_t numberOfSteps)
    : AAX_IParameter(identifier, name, automatable, numberOfSteps),
      mTaper(taper.Clone()),
      mDisplay(display.Clone()),
      mDefault(mTaper->RealToNormalized(defaultValue))
  {
    UpdateNormalizedValue(mDefault);
  }

  double GetNormalizedDefaultValue() const override { return mDefault; }
  std::string GetValueString(double normalizedValue) const override
  {
    return mDisplay->ValueToString(mTaper->NormalizedToReal(normalizedValue));
  }
  bool GetNormalizedValueFromString(const char* text, double* normalizedValue) const override
  {
    T value{};
    if (!text || !normalizedValue || !mDisplay->StringToValue(text, &value)) return false;
    *normalizedValue = mTaper->RealToNormalized(value);
    return true;
  }

private:
  std::unique_ptr<AAX_ITaperDelegate<T>> mTaper;
  std::unique_ptr<AAX_IDisplayDelegate<T>> mDisplay;
  double mDefault;
};

class AAX_CParameterManager
{
public:
  // Takes ownership; the parameter goes to the host's automation delegate when there is one.
  AAX_IParameter* AddParameter(std::unique_ptr<AAX_IParameter> parameter);
  void RemoveAllParameters();

  int32_t NumParameters() const { return static_cast<int32_t>(mParameters.size()); }
  AAX_IParameter* GetParameter(int32_t index) const;
  AAX_IParameter* GetParameterByID(AAX_CParamID id) const;
  // -1 when no parameter has that identifier.
  int32_t GetParameterIndex(AAX_CParamID id) const;

  void SetAutomationDelegate(AAX_IACFAutomationDelegate* delegate);

private:
  std::vector<std::unique_ptr<AAX_IParameter>> mParameters;
  AAX_IACFAutomationDelegate* mAutomation = nullptr;
};
