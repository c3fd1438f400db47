// What the editor paints: frames for values, the greyed weight, the fader handle, text boxes,
// the dirty-area timer and the shared image list.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "EditorTestSupport.h"
#include "IBitmapControls.h"
#include "IControl.h"
#include "IFaderControl.h"
#include "lice_text.h"
#include "ParamNames.h"
#if !defined(_WIN32)
#include "EditorGraphics.h"
#endif

namespace
{
const LICE_pixel kRed = LICE_RGBA(255, 0, 0, 255);
const LICE_pixel kGreen = LICE_RGBA(0, 255, 0, 255);

struct FrameCase
{
  double value;
  int nFrames;
  int frame;
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << "value " << c.value << " of " << c.nFrames << " frames"; }

class FrameForValueTest : public testing::TestWithParam<FrameCase>
{
};

TEST_P(FrameForValueTest, PicksTheFrameOfTheValue)
{
  EXPECT_EQ(FrameForValue(GetParam().value, GetParam().nFrames), GetParam().frame);
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameForValueTest,
                         testing::Values(FrameCase{0., 128, 1}, FrameCase{1., 128, 128}, FrameCase{0.5, 128, 65},
                                         FrameCase{-0.5, 128, 1}, FrameCase{1.5, 128, 128},
                                         FrameCase{1e300, 128, 128}, FrameCase{0.49, 2, 1}, FrameCase{0.5, 2, 2},
                                         FrameCase{0.5, 3, 2}, FrameCase{1., 120, 120}, FrameCase{0.3, 1, 1}),
                         PrintedName());

class DrawingTest : public testing::Test
{
protected:
  void SetUp() override { graphics.PrepDraw(); }
  LICE_pixel At(int x, int y) { return graphics.GetDrawBitmap()->getPixel(x, y); }

  TestPlug plug;
  IGraphics graphics{&plug, 480, 520};
  LICE_MemBitmap twoFrames = SolidFrames(24, 24, {kRed, kGreen});
  IBitmap bitmap{&twoFrames, 24, 48, 2};
};

TEST_F(DrawingTest, BitmapControlShowsTheFrameOfItsValue)
{
  IControl* control = new IBitmapControl(&plug, 10, 20, TestPlug::kBool, bitmap);
  graphics.AttachControl(control);
  EXPECT_EQ(control->GetRECT(), IRECT(10, 20, 34, 44));
  graphics.DrawAll();
  EXPECT_EQ(At(10, 20), kRed);
  control->SetValueFromPlug(1.);
  graphics.DrawAll();
  EXPECT_EQ(At(33, 43), kGreen);
  EXPECT_EQ(At(34, 43), LICE_RGBA(0, 0, 0, 255));
}

TEST_F(DrawingTest, GreyedControlIsDrawnAtAQuarterWeight)
{
  graphics.AttachControl(new IBitmapControl(&plug, 10, 20, TestPlug::kBool, bitmap));
  graphics.GrayOutControl(0, true);
  graphics.DrawAll();
  EXPECT_EQ(R(At(15, 25)), 64); // 255 x 0.25 over black
  graphics.GrayOutControl(0, false);
  graphics.DrawAll();
  EXPECT_EQ(R(At(15, 25)), 255);
}

struct HandleCase
{
  double value;
  int top;
};

void PrintTo(const HandleCase& c, std::ostream* os) { *os << "value " << c.value; }

class FaderHandleTest : public testing::TestWithParam<HandleCase>
{
};

TEST_P(FaderHandleTest, HandleStandsWhereTheValueSays)
{
  TestPlug plug;
  IGraphics graphics(&plug, 480, 520);
  graphics.PrepDraw();
  LICE_MemBitmap handle = SolidFrames(23, 36, {kRed});
  auto* fader = new IFaderControl(&plug, 194, 312, 158, -1, IBitmap(&handle, 23, 36, 1));
  graphics.AttachControl(fader);
  EXPECT_EQ(fader->GetRECT(), IRECT(194, 312, 217, 470));

  fader->SetValueFromPlug(GetParam().value);
  EXPECT_EQ(fader->GetHandleRECT(fader->GetValue()), IRECT(194, GetParam().top, 217, GetParam().top + 36));
  graphics.DrawAll();
  const LICE_MemBitmap* surface = graphics.GetDrawBitmap();
  EXPECT_EQ(surface->getPixel(194, GetParam().top), kRed);
  EXPECT_EQ(surface->getPixel(216, GetParam().top + 35), kRed);
  EXPECT_NE(surface->getPixel(194, GetParam().top - 1), kRed);
  EXPECT_NE(surface->getPixel(194, GetParam().top + 36), kRed);
}

INSTANTIATE_TEST_SUITE_P(Rows, FaderHandleTest,
                         testing::Values(HandleCase{1., 312}, HandleCase{0.5, 373}, HandleCase{0., 434}),
                         PrintedName());

TEST_F(DrawingTest, MeasuredTextBoxIsCentredOnTheOldBox)
{
  const IText style(12, IColor(255, 220, 220, 220));
  IRECT box(25, 95, 89, 111);
  ASSERT_TRUE(graphics.DrawIText(style, "500", &box, true));
  const int w = box.W();
  EXPECT_GT(w, 10);
  EXPECT_LT(w, 30);
  EXPECT_EQ(box.L, 57 - w / 2);
  EXPECT_EQ(box.T, 95);
  EXPECT_GT(box.H(), 10);
  // Measuring draws nothing.
  EXPECT_EQ(At(57, 103), LICE_RGBA(0, 0, 0, 255));
  ASSERT_TRUE(graphics.DrawIText(style, "500", &box));
  int lit = 0;
  for (int y = box.T; y < box.B; ++y)
    for (int x = box.L; x < box.R; ++x) lit += R(At(x, y)) > 100;
  EXPECT_GT(lit, 10);
}

TEST_F(DrawingTest, TimerPaintsOnlyWhenSomethingIsDirtyAndOnceMoreAfterAValueFromThePlugIn)
{
  IControl* control = new IBitmapControl(&plug, 10, 20, TestPlug::kBool, bitmap);
  graphics.AttachControl(control);
  EXPECT_EQ(graphics.TimerIntervalMs(), 40);
  EXPECT_TRUE(graphics.OnTimer()); // new controls start dirty
  EXPECT_FALSE(graphics.OnTimer());

  control->SetValueFromPlug(1.); // dirty plus redraw once more
  EXPECT_TRUE(graphics.OnTimer());
  EXPECT_TRUE(graphics.OnTimer());
  EXPECT_FALSE(graphics.OnTimer());

  control->SetValueFromPlug(1.); // unchanged: nothing to paint
  EXPECT_FALSE(graphics.OnTimer());
  graphics.SetAllControlsDirty();
  EXPECT_TRUE(graphics.OnTimer());
  EXPECT_EQ(At(10, 20), kGreen);
}

TEST_F(DrawingTest, DirtyPaintIsClippedToTheDirtyArea)
{
  IControl* background = new IBitmapControl(&plug, 0, 0, -1, IBitmap(&twoFrames, 24, 48, 2));
  IControl* other = new IBitmapControl(&plug, 100, 100, -1, bitmap);
  graphics.AttachControl(background);
  graphics.AttachControl(other);
  graphics.DrawAll();
  LICE_FillRect(graphics.GetDrawBitmap(), 0, 0, 480, 520, LICE_RGBA(0, 0, 255, 255), 1.f, 0);
  other->SetDirty(false);
  EXPECT_TRUE(graphics.OnTimer());
  EXPECT_EQ(At(100, 100), kRed);
  EXPECT_EQ(At(5, 5), LICE_RGBA(0, 0, 255, 255));
}

// The images of the bundle's editor (Windows reads the module's resources: tests/vst3).
#if !defined(_WIN32)
TEST(ImageListTest, EachResourceIsDecodedOncePerModuleAndShared)
{
  TestPlug plugA, plugB;
  const std::unique_ptr<IGraphics> a(CreateEditorGraphics(&plugA, 480, 520, 0));
  const std::unique_ptr<IGraphics> b(CreateEditorGraphics(&plugB, 480, 520, 0));
  const int before = ImageDecodeCount();
  const IBitmap first = a->LoadIBitmap(9001, "resources/img/button.png", 2);
  const IBitmap second = b->LoadIBitmap(9001, "resources/img/button.png", 2);
  ASSERT_NE(first.mData, nullptr);
  EXPECT_EQ(first.mData, second.mData);
  EXPECT_EQ(ImageDecodeCount(), before + 1);
  EXPECT_EQ(first.W, 24);
  EXPECT_EQ(first.FrameHeight(), 24);
}

TEST(ImageListTest, AMissingImageGivesAnEmptyBitmapThatDrawsNothing)
{
  TestPlug plug;
  const std::unique_ptr<IGraphics> graphics(CreateEditorGraphics(&plug, 480, 520, 0));
  const int before = ImageDecodeCount();
  EXPECT_EQ(graphics->LoadIBitmap(9003, "resources/img/no-such-image.png", 2).mData, nullptr);
  EXPECT_EQ(ImageDecodeCount(), before);

  graphics->PrepDraw();
  const IBitmap missing = graphics->LoadIBitmap(9003, "x/no-such-image.png");
  EXPECT_EQ(missing.W, 0);
  graphics->AttachControl(new IBitmapControl(&plug, 0, 0, -1, missing));
  graphics->DrawAll();
  EXPECT_EQ(graphics->GetDrawBitmap()->getPixel(0, 0), LICE_RGBA(0, 0, 0, 255));
}
#endif
} // namespace

namespace
{
TEST(TextTest, ArialResolvesToAMetricCompatibleFace)
{
  LICE_Font* font = LICE_Font::Find("Arial", 12, IText::kStyleNormal);
  ASSERT_NE(font, nullptr);
  EXPECT_STREQ(font->FamilyName(), "Liberation Sans");
  EXPECT_EQ(LICE_Font::Find("Arial", 12, IText::kStyleNormal), font);
  int w = 0, h = 0;
  font->Measure("-20 dB", &w, &h);
  EXPECT_GT(w, 25);
  EXPECT_LT(w, 45);
  EXPECT_GE(h, 12);
  EXPECT_LE(h, 16);
}
} // namespace
