// The processor probe that picks the reference filters' path.
#include <gtest/gtest.h>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

#include "CpuFeatures.h"

TEST(CpuFeatures, ProbedWhenTheModuleLoaded)
{
  // No test has run the probe yet: what the flag holds was found at load.
#if defined(__i386__) || defined(__x86_64__)
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  bool sse3 = false;
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx)) sse3 = (ecx & bit_SSE3) != 0;
  EXPECT_EQ(Dsp::CpuHasSse3(), sse3);
#else
  EXPECT_FALSE(Dsp::CpuHasSse3());
#endif
}
