// The audio thread takes nothing from the heap: every global allocation is counted while blocks
// of every length run in every mode.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <gtest/gtest.h>

#include "TestAccess.h"

namespace
{
std::atomic<long> gAllocations{0};
}

void* operator new(std::size_t size)
{
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
  return operator new(size);
}
void operator delete(void* p) noexcept
{
  std::free(p);
}
void operator delete[](void* p) noexcept
{
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
  std::free(p);
}

TEST(EngineAllocation, ProcessingAllocatesNothing)
{
  for (bool vector : {false, true})
  {
    Dsp::ScopedSse3Override path(vector);
    auto plug = std::make_unique<KalvixLevrider>();
    KalvixLevriderTestAccess(*plug).SetSampleRate(48000.);
    plug->ResetProcessing();
    plug->SetHost("REAPER");
    const int kMax = 8192;
    std::vector<double> buffers[6];
    for (auto& b : buffers) b.assign(kMax, 0.);
    for (size_t i = 0; i < kMax; ++i)
    {
      buffers[0][i] = 0.3 * std::sin(0.01 * static_cast<double>(i));
      buffers[1][i] = 0.2 * std::sin(0.013 * static_cast<double>(i));
      buffers[2][i] = 0.5 * std::sin(0.07 * static_cast<double>(i));
      buffers[3][i] = 0.4 * std::sin(0.05 * static_cast<double>(i));
    }
    double* inputs[4] = {buffers[0].data(), buffers[1].data(), buffers[2].data(), buffers[3].data()};
    double* outputs[2] = {buffers[4].data(), buffers[5].data()};

    const double modes[][2] = {{0., 0.}, {0., 1.}, {1., 1.}, {2., 0.}, {1., 0.}}; // automation, reference source
    const int sizes[] = {1, 64, 511, 512, 513, 4096, kMax};
    const long before = gAllocations.load();
    for (const auto& mode : modes)
    {
      plug->GetParam(kAutomation)->SetValue(mode[0]);
      plug->HandleParamChange(kAutomation, false);
      plug->GetParam(kRefSource)->SetValue(mode[1]);
      plug->HandleParamChange(kRefSource, false);
      for (int n : sizes) plug->ProcessAudioBlock(inputs, outputs, n);
    }
    EXPECT_EQ(gAllocations.load() - before, 0) << (vector ? "vector path" : "per-sample path");
  }
}

int main(int argc, char** argv)
{
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
