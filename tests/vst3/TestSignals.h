#pragma once
// The programme and side-chain signals the VST3 tests feed a plug-in.
#include <cmath>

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
    if (block.mainIn.size() > 0) block.mainIn[0][s] = static_cast<T>(0.5 * std::sin(t * 0.031));
    if (block.mainIn.size() > 1) block.mainIn[1][s] = static_cast<T>(0.4 * std::sin(t * 0.017 + 1.));
    if (block.sideIn.size() > 0) block.sideIn[0][s] = static_cast<T>(0.3 * std::sin(t * 0.011));
    if (block.sideIn.size() > 1) block.sideIn[1][s] = static_cast<T>(0.2 * std::sin(t * 0.007 + 2.));
  }
}
} // namespace TestHost
