#pragma once
// Uniform noise for the engine and filter tests: the same seed gives the same samples.
#include <cstddef>
#include <random>
#include <vector>

inline std::vector<double> Noise(size_t n, unsigned seed, double amplitude = 1.)
{
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> dist(-amplitude, amplitude);
  std::vector<double> v(n);
  for (double& x : v) x = dist(gen);
  return v;
}
