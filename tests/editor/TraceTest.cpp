// The trace: how the history fills and then scrolls, where values land on the screen.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <vector>

#include "EditorTestSupport.h"
#include "IOscilloscopeControl.h"
#include "ParamNames.h"

namespace
{
const IColor kTraceColor(200, 239, 201, 16);
const LICE_pixel kBlack = LICE_RGBA(0, 0, 0, 255);
// Drawn in plain copy mode: the colour's own alpha is not used.
const LICE_pixel kDrawn = LICE_RGBA(239, 201, 16, 255);

class TraceTest : public testing::Test
{
protected:
  void SetUp() override
  {
    trace = new IOscilloscopeControl(&plug, IRECT(240, 328, 457, 452), kTraceColor);
    graphics.AttachControl(trace);
    graphics.PrepDraw();
  }
  std::vector<double> History()
  {
    std::vector<double> values(IOscilloscopeControl::kMaxValues);
    values.resize(static_cast<size_t>(trace->Snapshot(values.data())));
    return values;
  }
  LICE_pixel At(int x, int y) { return graphics.GetDrawBitmap()->getPixel(x, y); }

  TestPlug plug;
  IGraphics graphics{&plug, 480, 520};
  IOscilloscopeControl* trace = nullptr;
};

TEST_F(TraceTest, FreshTraceDrawsNothing)
{
  graphics.DrawAll();
  for (int y = 300; y < 480; ++y)
    for (int x = 230; x < 470; ++x) ASSERT_EQ(At(x, y), kBlack);
}

TEST_F(TraceTest, HistoryFillsFromTheLeftThenNewValuesEnterAtTheLeft)
{
  for (int i = 1; i <= 217; ++i) graphics.SetControlFromPlug(0, i / 1000.);
  std::vector<double> h = History();
  ASSERT_EQ(h.size(), 217u);
  EXPECT_EQ(h[0], 0.001);   // column 240: the first value
  EXPECT_EQ(h[216], 0.217); // column 456: the 217th

  graphics.SetControlFromPlug(0, 0.218);
  h = History();
  ASSERT_EQ(h.size(), 217u);
  EXPECT_EQ(h[0], 0.218);   // column 240: the newest
  EXPECT_EQ(h[1], 0.001);   // column 241: the first
  EXPECT_EQ(h[216], 0.216); // column 456: the 216th; the 217th is gone
  for (double v : h) EXPECT_NE(v, 0.217);

  graphics.SetControlFromPlug(0, 0.219);
  h = History();
  EXPECT_EQ(h[0], 0.219);
  EXPECT_EQ(h[1], 0.218);
  EXPECT_EQ(h[2], 0.001);
}

TEST_F(TraceTest, TheSameValueTwiceIsStoredTwiceAndNotWrittenIntoTheControlValue)
{
  trace->SetValueFromPlug(0.5);
  trace->SetValueFromPlug(0.5);
  EXPECT_EQ(History(), (std::vector<double>{0.5, 0.5}));
  EXPECT_EQ(trace->GetValue(), 0.);
}

TEST_F(TraceTest, PushIsPaintedAtTheNextPaintAndOnceMore)
{
  graphics.OnTimer();
  EXPECT_FALSE(graphics.OnTimer());
  trace->PushTraceValue(0.3);
  EXPECT_TRUE(graphics.OnTimer());
  EXPECT_TRUE(graphics.OnTimer());
  EXPECT_FALSE(graphics.OnTimer());
}

struct RowCase
{
  double value;
  int row;
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << "value " << c.value; }

class TraceRowTest : public TraceTest, public testing::WithParamInterface<RowCase>
{
};

TEST_P(TraceRowTest, ValueLandsOnItsRow)
{
  for (int i = 0; i < 3; ++i) trace->PushTraceValue(GetParam().value);
  graphics.DrawAll();
  for (int x = 240; x <= 242; ++x)
  {
    EXPECT_EQ(At(x, GetParam().row), kDrawn) << "column " << x;
    EXPECT_EQ(At(x, GetParam().row - 1), kBlack);
    EXPECT_EQ(At(x, GetParam().row + 1), kBlack);
  }
  EXPECT_EQ(At(243, GetParam().row), kBlack);
}

INSTANTIATE_TEST_SUITE_P(Rows, TraceRowTest,
                         testing::Values(RowCase{0., 452}, RowCase{0.5, 390}, RowCase{1., 328}, RowCase{2., 328},
                                         RowCase{-1., 452},
                                         RowCase{std::numeric_limits<double>::quiet_NaN(), 452}), PrintedName());

TEST_F(TraceTest, FirstValueIsADotAndNeighboursAreJoined)
{
  trace->PushTraceValue(1.);
  graphics.DrawAll();
  EXPECT_EQ(At(240, 328), kDrawn);
  trace->PushTraceValue(0.);
  graphics.DrawAll();
  // The segment from (240, 328) down to (241, 452) covers the rows between.
  int lit = 0;
  for (int y = 328; y <= 452; ++y) lit += (At(240, y) != kBlack) || (At(241, y) != kBlack);
  EXPECT_EQ(lit, 125);
  EXPECT_EQ(At(241, 452), kDrawn);
}

TEST(TraceLimitsTest, ZeroWidthNeverShowsAValueAndAWideRectangleStopsAtTheStorage)
{
  TestPlug plug;
  IOscilloscopeControl empty(&plug, IRECT(240, 328, 240, 452), kTraceColor);
  empty.PushTraceValue(0.7);
  std::vector<double> values(IOscilloscopeControl::kMaxValues);
  EXPECT_EQ(empty.Snapshot(values.data()), 0);

  IOscilloscopeControl wide(&plug, IRECT(0, 0, 3000, 100), kTraceColor);
  for (int i = 0; i < 1500; ++i) wide.PushTraceValue(i);
  EXPECT_EQ(wide.Snapshot(values.data()), IOscilloscopeControl::kMaxValues);
  EXPECT_EQ(values[0], 1499.);
}
} // namespace
