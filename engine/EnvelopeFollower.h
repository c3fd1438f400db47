#pragma once
// One-pole level follower with separate attack and release.
#include <cmath>
#include <cstdint>

struct EnvelopeFollower
{
  double value = 0.;
  int32_t sampleRate = 0;
  double attackCoef = 0.;
  double releaseCoef = 0.;

  // Coefficient for a time of the given seconds, at this record's own rate.
  double CoefForSeconds(double seconds) const { return std::exp(-1. / (seconds * static_cast<double>(sampleRate))); }

  // An input equal to the envelope takes the release coefficient.
  double Step(double input)
  {
    const double c = input > value ? attackCoef : releaseCoef;
    value = (1. - c) * input + c * value;
    return value;
  }
};
