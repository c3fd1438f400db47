// Built with ThreadSanitizer: one thread pushes trace and fader values the way the engine does
// (value, then all controls dirty) while another paints on the editor timer. Besides the
// sanitizer's verdict, every history the paint side copies must be one that a whole number of
// pushes produced: never half-shifted, never a count ahead of its values.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "IFaderControl.h"
#include "IGraphics.h"
#include "IOscilloscopeControl.h"
#include "IPlugBase.h"

namespace
{
class QuietPlug : public IPlugBase
{
public:
  QuietPlug() : IPlugBase(IPlugConfig{1, "2-2", 1, "Test", "", "Test", 0x010000, 1, 2, 0, false, false, false, 0})
  {
    GetParam(0)->InitDouble("Gain", 0., -12., 12., 0.1, "dB");
  }
  void BeginInformHostOfParamChange(int) override {}
  void InformHostOfParamChange(int, double) override {}
  void EndInformHostOfParamChange(int) override {}
};

constexpr int kWidth = 217;

// Pushes 1, 2, 3, ... leave: while filling, entry i = i + 1; once full after n pushes
// (m = n - width), entries 0..m-1 = n, n-1, ..., and the rest 1, 2, ... up from the left.
bool IsWholeHistory(const std::vector<double>& v, int count)
{
  if (count < 0 || count > kWidth) return false;
  if (count < kWidth)
  {
    for (int i = 0; i < count; ++i)
      if (v[i] != i + 1) return false;
    return true;
  }
  const long n = v[0] > kWidth ? static_cast<long>(v[0]) : kWidth;
  const long m = n - kWidth;
  for (long k = 0; k < kWidth; ++k)
  {
    const double expected = k < m ? static_cast<double>(n - k) : static_cast<double>(k - m + 1);
    if (v[static_cast<size_t>(k)] != expected) return false;
  }
  return true;
}

TEST(TraceHandOverTsanTest, PaintNeverSeesATornHistoryOrFaderValue)
{
  QuietPlug plug;
  IGraphics graphics(&plug, 480, 520);
  auto* trace = new IOscilloscopeControl(&plug, IRECT(240, 328, 240 + kWidth, 452), IColor(200, 239, 201, 16));
  LICE_MemBitmap handleImage(23, 36);
  auto* fader = new IFaderControl(&plug, 194, 312, 158, -1, IBitmap(&handleImage, 23, 36, 1));
  const int traceIdx = graphics.AttachControl(trace);
  const int faderIdx = graphics.AttachControl(fader);
  graphics.PrepDraw();

  constexpr int kPushes = 3000;
  std::atomic<bool> done{false};
  std::thread audio([&] {
    for (int i = 1; i <= kPushes; ++i)
    {
      graphics.SetControlFromPlug(traceIdx, i);
      graphics.SetControlFromPlug(faderIdx, (i % 2) ? 0.25 : 0.75);
      graphics.SetAllControlsDirty();
    }
    done.store(true);
  });

  std::vector<double> values(IOscilloscopeControl::kMaxValues);
  int snapshots = 0, torn = 0, badFader = 0;
  while (!done.load())
  {
    graphics.OnTimer();
    const int count = trace->Snapshot(values.data());
    if (count >= 0)
    {
      ++snapshots;
      if (!IsWholeHistory(values, count)) ++torn;
    }
    const double f = fader->GetValue();
    if (f != 0. && f != 0.25 && f != 0.75) ++badFader;
  }
  audio.join();

  EXPECT_EQ(torn, 0);
  EXPECT_EQ(badFader, 0);
  EXPECT_GT(snapshots, 0);
  ASSERT_EQ(trace->Snapshot(values.data()), kWidth);
  EXPECT_TRUE(IsWholeHistory(values, kWidth));
  EXPECT_EQ(values[0], kPushes);
}
} // namespace
