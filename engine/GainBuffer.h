#pragma once
// Ring buffers of doubles: the gain and level histories. A GainBuffer notes each wrap.

class CircularBuffer
{
public:
  CircularBuffer() = default;
  virtual ~CircularBuffer();
  CircularBuffer(const CircularBuffer&) = delete;
  CircularBuffer& operator=(const CircularBuffer&) = delete;

  // Resize to n values (at least one) and clear; allocates, so never on the audio thread.
  void SetBufferSize(int n);

  void WriteValue(double v)
  {
    mData[mPos] = v;
    if (++mPos >= mSize)
    {
      mPos = 0;
      HandleWrap();
    }
  }

  virtual void HandleWrap() {}

  double* mData = nullptr;
  int mSize = 0;
  int mPos = 0;
  bool mOwnsData = false;
};

class GainBuffer : public CircularBuffer
{
public:
  void HandleWrap() override { mReady = true; }

  bool mReady = false;
};
