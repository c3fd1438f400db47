#include "RtasControl.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr double kLowest = static_cast<double>(std::numeric_limits<int32_t>::min());
constexpr double kSpan = 4294967295.; // from the lowest to the highest 32-bit value

// A position 0..1 over the whole 32-bit range and back.
int32_t FromUnit(double x)
{
  if (!(x > 0.)) x = 0.; // NaN too
  if (x > 1.) x = 1.;
  return static_cast<int32_t>(std::llround(kLowest + x * kSpan));
}

double ToUnit(int32_t value)
{
  return (static_cast<double>(value) - kLowest) / kSpan;
}
} // namespace

RtasControl::RtasControl(EKind kind, const char* names, double minValue, double maxValue, double shape)
  : mKind(kind), mNames(names ? names : ""), mMin(minValue), mMax(maxValue > minValue ? maxValue : minValue),
    mShape(shape > 0. ? shape : 1.)
{
}

std::unique_ptr<RtasControl> RtasControl::OnOff(const char* names, bool defaultOn)
{
  std::unique_ptr<RtasControl> control(new RtasControl(kOnOff, names, 0., 1., 1.));
  control->mDefault = control->ConvertDiscreteToControl(defaultOn ? 1 : 0);
  control->SetValue(control->mDefault);
  return control;
}

std::unique_ptr<RtasControl> RtasControl::List(const char* names, std::vector<std::string> entries,
                                               int32_t defaultPosition)
{
  const double last = entries.empty() ? 0. : static_cast<double>(entries.size() - 1);
  std::unique_ptr<RtasControl> control(new RtasControl(kList, names, 0., last, 1.));
  control->mEntries = std::move(entries);
  control->mDefault = control->ConvertDiscreteToControl(defaultPosition);
  control->SetValue(control->mDefault);
  return control;
}

std::unique_ptr<RtasControl> RtasControl::Discrete(const char* names, int32_t minValue, int32_t maxValue,
                                                   int32_t defaultValue)
{
  std::unique_ptr<RtasControl> control(new RtasControl(kDiscrete, names, minValue, maxValue, 1.));
  control->mDefault = control->ConvertDiscreteToControl(defaultValue);
  control->SetValue(control->mDefault);
  return control;
}

std::unique_ptr<RtasControl> RtasControl::Continuous(const char* names, double minValue, double maxValue,
                                                     double defaultValue, double shape)
{
  std::unique_ptr<RtasControl> control(new RtasControl(kContinuous, names, minValue, maxValue, shape));
  control->mDefault = control->ConvertContinuousToControl(defaultValue);
  control->SetValue(control->mDefault);
  return control;
}

int32_t RtasControl::NumSteps() const
{
  return IsStepped() ? static_cast<int32_t>(mMax - mMin) + 1 : 0;
}

int32_t RtasControl::ConvertDiscreteToControl(int32_t position) const
{
  const double span = mMax - mMin;
  if (span <= 0.) return FromUnit(0.);
  const double p = std::min(std::max(static_cast<double>(position), mMin), mMax);
  return FromUnit((p - mMin) / span);
}

int32_t RtasControl::ConvertControlToDiscrete(int32_t value) const
{
  return static_cast<int32_t>(mMin + std::round(ToUnit(value) * (mMax - mMin)));
}

int32_t RtasControl::ConvertContinuousToControl(double number) const
{
  const double span = mMax - mMin;
  if (!(span > 0.) || std::isnan(number)) return FromUnit(0.);
  const double x = (std::min(std::max(number, mMin), mMax) - mMin) / span;
  return FromUnit(std::pow(x, 1. / mShape));
}

double RtasControl::ConvertControlToContinuous(int32_t value) const
{
  return mMin + std::pow(ToUnit(value), mShape) * (mMax - mMin);
}
