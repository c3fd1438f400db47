#pragma once
// Flush-to-zero and denormals-are-zero for the length of one processing call, where the processor
// has them (the SSE control register of x86 and x86-64); the caller's setting comes back when the
// guard ends. Denormal samples and the values that decay into that range otherwise take the slow
// path of the arithmetic units. Normal numbers come out the same either way.
namespace DenormalFlush
{
// The control register bits this guard sets on this processor: flush-to-zero always with SSE,
// denormals-are-zero where the processor takes it. 0 where there is no SSE control register.
unsigned FlushBits();
// The SSE control register; 0 where there is none.
unsigned ReadControl();
} // namespace DenormalFlush

class ScopedFlushDenormals
{
public:
  ScopedFlushDenormals();
  ~ScopedFlushDenormals();
  ScopedFlushDenormals(const ScopedFlushDenormals&) = delete;
  ScopedFlushDenormals& operator=(const ScopedFlushDenormals&) = delete;

private:
  unsigned mSaved;
  bool mChanged;
};
