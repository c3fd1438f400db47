#include "IParamDelegates.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "Numeric.h"

namespace
{
// The parameter's own mapping between its value and 0..1 (shape included), without quantising.
class IParamTaper : public AAX_ITaperDelegate<double>
{
public:
  explicit IParamTaper(const IParam& param) : mParam(param) {}
  std::unique_ptr<AAX_ITaperDelegate<double>> Clone() const override { return std::make_unique<IParamTaper>(*this); }
  double NormalizedToReal(double normalizedValue) const override
  {
    if (!(normalizedValue > 0.)) normalizedValue = 0.;
    if (normalizedValue > 1.) normalizedValue = 1.;
    return mParam.FromNormalized(normalizedValue);
  }
  double RealToNormalized(double realValue) const override { return mParam.ToNormalized(realValue); }

private:
  const IParam& mParam;
};

// Reads a number at the start of text (leading blanks allowed); false when there is none.
bool ReadNumber(const char* text, double* value)
{
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  if (end == text || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

// "<number> <unit>", the number as the parameter formats it.
template <class T> class IParamNumberDisplay : public AAX_IDisplayDelegate<T>
{
public:
  explicit IParamNumberDisplay(const IParam& param) : mParam(param) {}
  std::unique_ptr<AAX_IDisplayDelegate<T>> Clone() const override
  {
    return std::make_unique<IParamNumberDisplay>(*this);
  }
  std::string ValueToString(T value) const override
  {
    char number[64];
    mParam.FormatDisplay(static_cast<double>(value), false, number, false);
    std::string text(number);
    const char* label = mParam.GetLabel();
    if (label && *label) text.append(" ").append(label);
    return text;
  }
  bool StringToValue(const char* text, T* value) const override
  {
    double v = 0.;
    if (!ReadNumber(text, &v)) return false;
    if constexpr (std::is_integral_v<T>)
      *value = static_cast<T>(Numeric::TruncateToInt(std::round(v)));
    else
      *value = static_cast<T>(v);
    return true;
  }

private:
  const IParam& mParam;
};

// The display text of a value; a value without one shows as its number.
class TextListDisplay : public AAX_IDisplayDelegate<int32_t>
{
public:
  explicit TextListDisplay(const IParam& param) : mParam(param) {}
  std::unique_ptr<AAX_IDisplayDelegate<int32_t>> Clone() const override
  {
    return std::make_unique<TextListDisplay>(*this);
  }
  std::string ValueToString(int32_t value) const override
  {
    const char* text = mParam.GetDisplayText(value);
    return (text && *text) ? std::string(text) : std::to_string(value);
  }
  bool StringToValue(const char* text, int32_t* value) const override
  {
    int found = 0;
    if (mParam.FindDisplayTextValue(text, &found))
    {
      *value = found;
      return true;
    }
    double v = 0.;
    if (!ReadNumber(text, &v)) return false;
    *value = Numeric::TruncateToInt(std::round(v));
    return true;
  }

private:
  const IParam& mParam;
};

class OffOnDisplay : public AAX_IDisplayDelegate<int32_t>
{
public:
  std::unique_ptr<AAX_IDisplayDelegate<int32_t>> Clone() const override
  {
    return std::make_unique<OffOnDisplay>(*this);
  }
  std::string ValueToString(int32_t value) const override { return value ? "on" : "off"; }
  bool StringToValue(const char* text, int32_t* value) const override
  {
    const std::string t(text);
    if (t == "off" || t == "0") *value = 0;
    else if (t == "on" || t == "1") *value = 1;
    else return false;
    return true;
  }
};

int32_t IntOf(double v)
{
  return Numeric::TruncateToInt(std::round(v));
}
} // namespace

std::unique_ptr<AAX_IParameter> MakeHostParameter(const IParam& param, const char* id)
{
  const bool automatable = param.GetCanAutomate();
  const int32_t lo = IntOf(param.GetMin());
  const int32_t hi = IntOf(param.GetMax());
  const int32_t steps = hi > lo ? hi - lo + 1 : 1;
  switch (param.Type())
  {
    case IParam::kTypeBool:
    case IParam::kTypeEnum:
      return std::make_unique<AAX_CParameter<int32_t>>(id, param.GetName(), IntOf(param.GetDefault()),
                                                       AAX_CLinearTaperDelegate<int32_t>(lo, hi),
                                                       TextListDisplay(param), automatable, steps);
    case IParam::kTypeInt:
      return std::make_unique<AAX_CParameter<int32_t>>(id, param.GetName(), IntOf(param.GetDefault()),
                                                       AAX_CLinearTaperDelegate<int32_t>(lo, hi),
                                                       IParamNumberDisplay<int32_t>(param), automatable, steps);
    default:
      return std::make_unique<AAX_CParameter<double>>(id, param.GetName(), param.GetDefault(), IParamTaper(param),
                                                      IParamNumberDisplay<double>(param), automatable, 0);
  }
}

std::unique_ptr<AAX_IParameter> MakeBypassParameter(const char* id, const char* name)
{
  return std::make_unique<AAX_CParameter<int32_t>>(id, name, 0, AAX_CLinearTaperDelegate<int32_t>(0, 1),
                                                   OffOnDisplay(), true, 2);
}
