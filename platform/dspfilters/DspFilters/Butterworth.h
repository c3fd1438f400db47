#pragma once
// Butterworth designs of order 1 by the bilinear transform.
//
// A design writes one second-order section normalised to a leading denominator of 1. The
// feedback terms carry the sign with which they are added in the recursion:
//   H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 - fb1 z^-1 - fb2 z^-2).
#include <cmath>

namespace Dsp
{
struct BiquadCoefficients
{
  double fb1 = 0.;
  double fb2 = 0.;
  double b0 = 0.;
  double b1 = 0.;
  double b2 = 0.;
};

// Design family and response kinds, used as tags.
struct Butter
{
};
struct LowPass
{
};
struct HighPass
{
};

constexpr double kPi = 3.1415926535897932384626433832795;

template <class Family, class Kind> struct Design;

// The bilinear transform of the first-order analog pole: K = tan(pi x), pole (1 - K) / (1 + K).
struct Order1Pole
{
  explicit Order1Pole(double normalizedCutoff)
    : k(std::tan(kPi * normalizedCutoff)), scale(1. / (1. + k)), p((1. - k) * scale)
  {
  }
  const double k;
  const double scale;
  const double p;
};

// Low-pass: analog prototype 1 / (s + 1), unity gain at 0 Hz.
template <> struct Design<Butter, LowPass>
{
  static BiquadCoefficients Order1(double normalizedCutoff)
  {
    const Order1Pole pole(normalizedCutoff);
    return BiquadCoefficients{pole.p, 0., pole.k * pole.scale, pole.k * pole.scale, 0.};
  }
};

// High-pass: analog prototype s / (s + 1), unit magnitude at half the sample rate. The numerator
// comes out of the normalisation with b0 negative and b1 positive (a gain of -1 at Nyquist).
template <> struct Design<Butter, HighPass>
{
  static BiquadCoefficients Order1(double normalizedCutoff)
  {
    const Order1Pole pole(normalizedCutoff);
    return BiquadCoefficients{pole.p, 0., -pole.scale, pole.scale, 0.};
  }
};
} // namespace Dsp
