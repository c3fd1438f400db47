#include "ScopedFlushDenormals.h"

#if defined(__SSE__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 1)
#define KALVIX_HAS_MXCSR 1
#include <cstring>
#include <xmmintrin.h>
#if defined(_MSC_VER)
#include <intrin.h>
#else
#include <cpuid.h>
#endif
#endif

namespace DenormalFlush
{
namespace
{
#if defined(KALVIX_HAS_MXCSR)
constexpr unsigned kFlushToZero = 0x8000;
constexpr unsigned kDenormalsAreZero = 0x0040;

// Every x86-64 processor takes denormals-are-zero. Some early 32-bit SSE processors do not, and
// setting a bit the processor lacks faults: there FXSAVE's mask of the control register says.
bool ProcessorTakesDenormalsAreZero()
{
#if defined(__x86_64__) || defined(_M_X64)
  return true;
#else
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
#if defined(_MSC_VER)
  int regs[4] = {};
  __cpuid(regs, 1);
  edx = static_cast<unsigned>(regs[3]);
#else
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return false;
#endif
  if (!(edx & (1u << 24))) return false; // no FXSAVE
  alignas(16) unsigned char area[512];
  std::memset(area, 0, sizeof area);
#if defined(_MSC_VER)
  _fxsave(area);
#else
  __asm__ __volatile__("fxsave %0" : "=m"(area));
#endif
  unsigned mask = 0;
  std::memcpy(&mask, area + 28, sizeof mask);
  return (mask & kDenormalsAreZero) != 0;
#endif
}

unsigned ProbeFlushBits()
{
  return kFlushToZero | (ProcessorTakesDenormalsAreZero() ? kDenormalsAreZero : 0u);
}
#else
unsigned ProbeFlushBits()
{
  return 0;
}
#endif

// Probed once when the module loads, before any processing call.
const unsigned gFlushBits = ProbeFlushBits();
} // namespace

unsigned FlushBits()
{
  return gFlushBits;
}

unsigned ReadControl()
{
#if defined(KALVIX_HAS_MXCSR)
  return _mm_getcsr();
#else
  return 0;
#endif
}
} // namespace DenormalFlush

ScopedFlushDenormals::ScopedFlushDenormals() : mSaved(DenormalFlush::ReadControl()), mChanged(false)
{
#if defined(KALVIX_HAS_MXCSR)
  const unsigned wanted = mSaved | DenormalFlush::FlushBits();
  if (wanted != mSaved)
  {
    _mm_setcsr(wanted);
    mChanged = true;
  }
#endif
}

ScopedFlushDenormals::~ScopedFlushDenormals()
{
#if defined(KALVIX_HAS_MXCSR)
  if (mChanged) _mm_setcsr(mSaved);
#endif
}
