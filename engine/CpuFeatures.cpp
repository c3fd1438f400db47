#include "CpuFeatures.h"

#if defined(_MSC_VER) && (defined(_M_IX86) || defined(_M_X64))
#include <intrin.h>
#define KALVIX_CPUID_MSVC 1
#elif defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#define KALVIX_CPUID_GNU 1
#endif

namespace Dsp
{
namespace
{
bool gHasSse3 = false;

#if !defined(KALVIX_MACOS)
// The macOS build never probes: its filters always take the per-sample path.
struct ProbeAtLoad
{
  ProbeAtLoad() { ProbeCpuFeatures(); }
};
const ProbeAtLoad gProbeAtLoad;
#endif
} // namespace

bool CpuHasSse3()
{
  return gHasSse3;
}

void ProbeCpuFeatures()
{
  bool sse3 = false;
#if defined(KALVIX_CPUID_MSVC)
  int regs[4] = {0, 0, 0, 0};
  __cpuid(regs, 0);
  if (regs[0] >= 1)
  {
    __cpuid(regs, 1);
    sse3 = (regs[2] & 1) != 0;
  }
#elif defined(KALVIX_CPUID_GNU)
  unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
  __cpuid(0, eax, ebx, ecx, edx);
  if (eax >= 1)
  {
    __cpuid(1, eax, ebx, ecx, edx);
    sse3 = (ecx & 1u) != 0;
  }
#endif
  gHasSse3 = sse3;
}

ScopedSse3Override::ScopedSse3Override(bool hasSse3) : mSaved(gHasSse3)
{
  gHasSse3 = hasSse3;
}

ScopedSse3Override::~ScopedSse3Override()
{
  gHasSse3 = mSaved;
}
} // namespace Dsp
