#pragma once
// Small conversions shared by the gain engine and the parameter-change handling.
#include <climits>
#include <cmath>

#if defined(__GNUC__)
#define KALVIX_UNLIKELY(x) __builtin_expect(!!(x), 0)
#else
#define KALVIX_UNLIKELY(x) (x)
#endif

namespace EngineMath
{
constexpr double kDbToLinear = 0.1151292546497;      // ln(10) / 20
constexpr double kLinearToDb = 8.685889638065037;    // 20 / ln(10)

inline double DbToLinear(double db)
{
  return std::exp(db * kDbToLinear);
}

// Truncation toward zero; a NaN reads as 0 and values beyond int are held at its ends.
inline int TruncateToInt(double v)
{
  if (!(v == v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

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
