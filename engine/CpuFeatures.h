#pragma once
// Processor features that choose the filter path. Probed once when the module loads, except in
// the macOS build, where the flag stays false.

namespace Dsp
{
// True when the processor runs SSE3; read without a lock (written before any reader exists).
bool CpuHasSse3();

// CPUID leaf 0, then leaf 1 when present: the SSE3 bit is ECX bit 0. False on other processors.
void ProbeCpuFeatures();

// Tests and benchmarks pin the flag to reach a given filter path; restores the probed value on exit.
class ScopedSse3Override
{
public:
  explicit ScopedSse3Override(bool hasSse3);
  ~ScopedSse3Override();
  ScopedSse3Override(const ScopedSse3Override&) = delete;
  ScopedSse3Override& operator=(const ScopedSse3Override&) = delete;

private:
  bool mSaved;
};
} // namespace Dsp
