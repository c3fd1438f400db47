#pragma once
// Small conversions shared by the gain engine and the parameter-change handling.
#include <cmath>

#include "Numeric.h"

#if defined(__GNUC__)
#define KALVIX_UNLIKELY(x) __builtin_expect(!!(x), 0)
#else
#define KALVIX_UNLIKELY(x) (x)
#endif

namespace EngineMath
{
using Numeric::DbToLinear;
using Numeric::TruncateToInt;
constexpr double kLinearToDb = 8.685889638065037; // 20 / ln(10)

// A first-order bilinear design is stable only below half the sample rate: a cutoff of 20 kHz at
// 32 kHz would otherwise give a pole outside the unit circle. Rates and cutoffs that make no
// sense (zero, negative, NaN) land at the low end.
constexpr double kMinNormalizedCutoff = 1e-6;
constexpr double kMaxNormalizedCutoff = 0.49;

inline double NormalizedCutoff(double hz, double sampleRate)
{
  const double x = hz / sampleRate;
  if (!(x > kMinNormalizedCutoff)) return kMinNormalizedCutoff;
  if (x > kMaxNormalizedCutoff) return kMaxNormalizedCutoff;
  return x;
}

inline bool IsFinite(double x)
{
  return x - x == 0.;
}
} // namespace EngineMath
