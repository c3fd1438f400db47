#include "GainBuffer.h"

#include <algorithm>
#include <new>

#if defined(_WIN32)
#include <malloc.h>
#endif

namespace
{
// The histories are read and written two doubles at a time: on Windows their storage is
// aligned to 16 bytes, which the default allocator of 32-bit Windows does not promise.
double* AllocateValues(int n)
{
#if defined(_WIN32)
  void* storage = _aligned_malloc(sizeof(double) * static_cast<size_t>(n), 16);
  if (!storage) throw std::bad_alloc();
  return static_cast<double*>(storage);
#else
  return new double[static_cast<size_t>(n)];
#endif
}

void ReleaseValues(double* values)
{
#if defined(_WIN32)
  _aligned_free(values);
#else
  delete[] values;
#endif
}
} // namespace

CircularBuffer::~CircularBuffer()
{
  if (mOwnsData) ReleaseValues(mData);
}

void CircularBuffer::SetBufferSize(int n)
{
  // A history needs one value at least; a smaller request still gets one.
  if (n < 1) n = 1;
  // The new storage is obtained first: when it cannot be, the buffer keeps what it had.
  double* values = AllocateValues(n);
  if (mOwnsData) ReleaseValues(mData);
  mData = values;
  mSize = n;
  mOwnsData = true;
  mPos = 0;
  std::fill(mData, mData + n, 0.);
}
