#pragma once
// Two-channel interleave and de-interleave: frame 0 left, frame 0 right, frame 1 left, ...
#include <cstddef>

namespace Dsp
{
inline void Interleave(size_t frameCount, const double* left, const double* right, double* dest)
{
  for (size_t i = 0; i < frameCount; ++i)
  {
    dest[2 * i] = left[i];
    dest[2 * i + 1] = right[i];
  }
}

// Frame by frame, left then right: when both point at one buffer it ends up holding the right channel.
inline void Deinterleave(size_t frameCount, const double* src, double* left, double* right)
{
  for (size_t i = 0; i < frameCount; ++i)
  {
    left[i] = src[2 * i];
    right[i] = src[2 * i + 1];
  }
}
} // namespace Dsp
