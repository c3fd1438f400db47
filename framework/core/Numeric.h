#pragma once
// Conversions the framework and the plug-in share.
#include <climits>
#include <cmath>

namespace Numeric
{
// ln(10) / 20 to 13 digits: the one factor that turns decibels into a linear gain.
constexpr double kDbToLinear = 0.1151292546497;

inline double DbToLinear(double db)
{
  return std::exp(db * kDbToLinear);
}

// Truncation toward zero that stays defined: a NaN reads as 0, values beyond int are held at its ends.
inline int TruncateToInt(double v)
{
  if (!(v == v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}
} // namespace Numeric
