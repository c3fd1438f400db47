#pragma once
// Compares the output channels of two renders sample by sample, as bits: the first frame where
// they differ and by how much, for a test's failure message.
#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace ChannelComparison
{
using Channels = std::vector<std::vector<float>>;

// Empty when the two are the same to the bit, else where and by how much they first differ.
inline std::string FirstDifference(const Channels& a, const Channels& b)
{
  if (a.size() != b.size()) return "different channel counts";
  for (size_t c = 0; c < a.size(); ++c)
  {
    if (a[c].size() != b[c].size()) return "different lengths";
    for (size_t i = 0; i < a[c].size(); ++i)
      if (std::memcmp(&a[c][i], &b[c][i], sizeof(float)) != 0)
      {
        std::ostringstream text;
        text << "channel " << c << " frame " << i << ": " << a[c][i] << " against " << b[c][i] << " (difference "
             << std::fabs(static_cast<double>(a[c][i]) - b[c][i]) << ")";
        return text.str();
      }
  }
  return std::string();
}
} // namespace ChannelComparison
