#pragma once
// The programme and side-chain signals the VST3 tests feed a plug-in.
#include "HostSignals.h"
#include "PluginHost.h"

namespace TestHost
{
// Distinct, deterministic programme and reference: a sine pair and a slower pair, from the given
// frame on.
template <class T> void Fill(Block<T>& block, int32 offset = 0)
{
  for (int32 i = 0; i < block.nFrames; ++i)
  {
    const double t = static_cast<double>(i + offset);
    const size_t s = static_cast<size_t>(i);
    for (size_t c = 0; c < block.mainIn.size() && c < 2; ++c)
      block.mainIn[c][s] = static_cast<T>(HostSignals::Sample(HostSignals::kProgrammeLeft + static_cast<int>(c), t));
    for (size_t c = 0; c < block.sideIn.size() && c < 2; ++c)
      block.sideIn[c][s] = static_cast<T>(HostSignals::Sample(HostSignals::kReferenceLeft + static_cast<int>(c), t));
  }
}
} // namespace TestHost
