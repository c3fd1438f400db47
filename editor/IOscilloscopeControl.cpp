#include "IOscilloscopeControl.h"

#include <thread>

#include "IGraphics.h"

IOscilloscopeControl::IOscilloscopeControl(IPlugBase* plug, const IRECT& rect, const IColor& color)
  : IControl(plug, rect, -1, IChannelBlend(IChannelBlend::kBlendNone, 1.f)), mTraceColor(color)
{
  for (std::atomic<double>& value : mValues) value.store(0., std::memory_order_relaxed);
}

int IOscilloscopeControl::Capacity() const
{
  // The history never outgrows its storage, however wide the rectangle.
  const int width = mRECT.R - mRECT.L;
  return width < kMaxValues ? width : kMaxValues;
}

void IOscilloscopeControl::PushTraceValue(double value)
{
  // Odd sequence while writing. The value stores are release stores, so a paint that sees any of
  // them also sees the odd sequence; the final even sequence publishes the whole push.
  const unsigned sequence = mSequence.load(std::memory_order_relaxed);
  mSequence.store(sequence + 1, std::memory_order_relaxed);

  const int width = Capacity();
  const int count = mNumValues.load(std::memory_order_relaxed);
  if (count < width)
  {
    mValues[count].store(value, std::memory_order_release);
    mNumValues.store(count + 1, std::memory_order_release);
  }
  else
  {
    // Full: the values move one column right, the last drops out, the new one enters at the left.
    for (int k = count - 1; k >= 1; --k)
      mValues[k].store(mValues[k - 1].load(std::memory_order_relaxed), std::memory_order_release);
    mValues[0].store(value, std::memory_order_release);
  }

  mSequence.store(sequence + 2, std::memory_order_release);
  SetDirty(false);
  SetRedrawOnceMore();
}

int IOscilloscopeControl::Snapshot(double* out) const
{
  for (int attempt = 0; attempt < 1000; ++attempt)
  {
    const unsigned before = mSequence.load(std::memory_order_acquire);
    if (before & 1u)
    {
      std::this_thread::yield();
      continue;
    }
    // Acquire loads keep the second look at the sequence after the copy.
    int count = mNumValues.load(std::memory_order_acquire);
    if (count < 0) count = 0;
    if (count > kMaxValues) count = kMaxValues;
    for (int i = 0; i < count; ++i) out[i] = mValues[i].load(std::memory_order_acquire);
    if (mSequence.load(std::memory_order_relaxed) == before) return count;
  }
  return -1;
}

bool IOscilloscopeControl::DrawTrace(IGraphics* graphics)
{
  double values[kMaxValues];
  const int count = Snapshot(values);
  if (count < 0)
  {
    // Pushes kept coming while copying: paint next time.
    SetDirty(false);
    return true;
  }
  const double h = static_cast<double>(mRECT.B - mRECT.T);
  const IChannelBlend blend(IChannelBlend::kBlendClobber, 1.f);
  float prevX = 0.f, prevY = 0.f;
  for (int i = 0; i < count; ++i)
  {
    double y = h * values[i];
    if (y > h) y = h;
    if (!(y >= 0.)) y = 0.; // below zero, and NaN, on the bottom row
    const float x = static_cast<float>(mRECT.L + i);
    const float py = static_cast<float>(mRECT.B - y);
    if (i == 0)
    {
      prevX = x;
      prevY = py;
    }
    graphics->DrawLine(mTraceColor, prevX, prevY, x, py, &blend, true);
    prevX = x;
    prevY = py;
  }
  return true;
}
