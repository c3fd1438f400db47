#pragma once
// The deterministic signals the host tests of every format feed a plug-in, by role: distinct
// sines for the programme's two channels and slower ones for the reference (side-chain).
#include <cmath>

namespace HostSignals
{
enum ERole
{
  kProgrammeLeft = 0,
  kProgrammeRight,
  kReferenceLeft,
  kReferenceRight,
};

// The signal of a role at frame t.
inline double Sample(int role, double t)
{
  static const double kAmplitude[] = {0.5, 0.4, 0.3, 0.2};
  static const double kRate[] = {0.031, 0.017, 0.011, 0.007};
  static const double kPhase[] = {0., 1., 0., 2.};
  return kAmplitude[role] * std::sin(t * kRate[role] + kPhase[role]);
}
} // namespace HostSignals
