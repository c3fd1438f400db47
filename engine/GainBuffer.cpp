#include "GainBuffer.h"

#include <algorithm>

CircularBuffer::~CircularBuffer()
{
  if (mOwnsData) delete[] mData;
}

void CircularBuffer::SetBufferSize(int n)
{
  // A history needs one value at least; a smaller request still gets one.
  if (n < 1) n = 1;
  mSize = n;
  if (mOwnsData) delete[] mData;
  mData = new double[static_cast<size_t>(n)];
  mOwnsData = true;
  mPos = 0;
  std::fill(mData, mData + n, 0.);
}
