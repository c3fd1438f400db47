#pragma once
// A scrolling line graph of the values the plug-in hands it, one value per pixel column.
//
// The audio thread pushes and the editor thread paints without a lock between them: the history
// sits behind a sequence counter (odd while a push is writing), so a paint copies it and retries
// when a push ran meanwhile. The push never waits and allocates nothing.
#include <atomic>

#include "IControl.h"

class IOscilloscopeControl : public IControl
{
public:
  static constexpr int kMaxValues = 1024;

  IOscilloscopeControl(IPlugBase* plug, const IRECT& rect, const IColor& color);

  void SetValueFromPlug(double value) override { PushTraceValue(value); }
  bool Draw(IGraphics* graphics) override { return DrawTrace(graphics); }

  void PushTraceValue(double value);
  bool DrawTrace(IGraphics* graphics);

  // A consistent copy of the history (kMaxValues entries); returns how many are in use, or -1
  // when pushes kept interrupting the copy.
  int Snapshot(double* out) const;
  const IColor& GetTraceColor() const { return mTraceColor; }

private:
  int Capacity() const;

  IColor mTraceColor;
  std::atomic<double> mValues[kMaxValues];
  std::atomic<int> mNumValues{0};
  std::atomic<unsigned> mSequence{0};
};
