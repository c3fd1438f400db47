// The captioned knob: where its caption goes for each placement, what a click on the caption's
// edges does, what the caption says and how a draw re-measures it.
#include <gtest/gtest.h>

#include <ostream>

#include "EditorTestSupport.h"
#include "IKnobMultiControlText.h"
#include "ParamNames.h"

namespace
{
const IMouseMod kLeft(true);

struct PlacementCase
{
  int placement;
  int offset;
  IRECT caption;
  IRECT target;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << "placement " << c.placement << " offset " << c.offset; }

class PlacementTest : public testing::TestWithParam<PlacementCase>
{
};

TEST_P(PlacementTest, CaptionBoxAndMouseTargetFollowThePlacement)
{
  TestPlug plug;
  LICE_MemBitmap frames = SolidFrames(64, 64, {0, 0});
  const IText style(12, IColor(255, 220, 220, 220));
  IKnobMultiControlText knob(&plug, 25, 69, TestPlug::kDouble, IBitmap(&frames, 64, 128, 2), style, false,
                             GetParam().placement, GetParam().offset);
  EXPECT_EQ(knob.GetRECT(), IRECT(25, 69, 89, 133));
  EXPECT_EQ(knob.GetImageRECT(), IRECT(25, 69, 89, 133));
  EXPECT_EQ(knob.GetCaptionRECT(), GetParam().caption);
  EXPECT_EQ(knob.GetTargetRECT(), GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(
  Placements, PlacementTest,
  testing::Values(PlacementCase{0, 0, IRECT(25, 137, 89, 153), IRECT(25, 69, 89, 153)},
                  PlacementCase{0, 3, IRECT(25, 140, 89, 156), IRECT(25, 69, 89, 156)},
                  PlacementCase{1, 5, IRECT(25, 49, 89, 69), IRECT(25, 49, 89, 133)},
                  PlacementCase{2, 0, IRECT(25, 95, 89, 111), IRECT(25, 69, 89, 133)},
                  PlacementCase{2, -4, IRECT(25, 91, 89, 107), IRECT(25, 69, 89, 133)},
                  PlacementCase{3, 0, IRECT(-39, 95, 25, 111), IRECT(-39, 69, 89, 133)},
                  PlacementCase{4, 0, IRECT(91, 95, 99, 111), IRECT(25, 69, 99, 133)},
                  PlacementCase{5, 0, IRECT(85, 117, 93, 133), IRECT(25, 69, 93, 133)},
                  PlacementCase{6, 0, IRECT(), IRECT(25, 69, 89, 133)},
                  PlacementCase{-1, 0, IRECT(), IRECT(25, 69, 89, 133)}), PrintedName());

class CaptionedKnobTest : public testing::Test
{
protected:
  IKnobMultiControlText* MakeKnob(int placement, int paramIdx = TestPlug::kDouble, bool showLabel = false)
  {
    auto* knob = new IKnobMultiControlText(&plug, 25, 69, paramIdx, IBitmap(&frames, 64, 192, 3),
                                           IText(12, IColor(255, 220, 220, 220)), showLabel, placement, 0);
    graphics.AttachControl(knob);
    graphics.PrepDraw();
    knob->SetValueFromPlug(plug.GetParam(paramIdx) ? plug.GetParam(paramIdx)->GetNormalized() : 0.);
    return knob;
  }

  void Click(int x, int y)
  {
    graphics.OnMouseDown(x, y, kLeft);
    graphics.OnMouseUp(x, y, kLeft);
  }

  TestPlug plug;
  IGraphics graphics{&plug, 480, 520};
  LICE_MemBitmap frames = SolidFrames(64, 64, {LICE_RGBA(10, 0, 0, 255), LICE_RGBA(20, 0, 0, 255),
                                               LICE_RGBA(30, 0, 0, 255)});
};

struct EdgeCase
{
  int x, y;
  bool onCaption;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << "x " << c.x << " y " << c.y; }

class CaptionEdgeTest : public CaptionedKnobTest, public testing::WithParamInterface<EdgeCase>
{
};

TEST_P(CaptionEdgeTest, LeftAndTopEdgesAreInsideRightAndBottomOutside)
{
  // Straight to the control: x 89 lies outside the knob's own rectangle as well.
  IKnobMultiControlText* knob = MakeKnob(IKnobMultiControlText::kCaptionOver);
  knob->HandleMouseDown(GetParam().x, GetParam().y, kLeft);
  EXPECT_EQ(graphics.HasPendingPrompt(), GetParam().onCaption);
  // Outside the caption the press is a knob drag of no distance: the value goes out once.
  EXPECT_EQ(plug.CountInforms(TestPlug::kDouble), GetParam().onCaption ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Edges, CaptionEdgeTest,
                         testing::Values(EdgeCase{25, 95, true}, EdgeCase{88, 110, true}, EdgeCase{50, 95, true},
                                         EdgeCase{89, 100, false}, EdgeCase{50, 111, false},
                                         EdgeCase{50, 94, false}, EdgeCase{50, 70, false}), PrintedName());

TEST_F(CaptionedKnobTest, PlainClickOnTheKnobSendsItsUnchangedValueOnceWithinTheEditBracket)
{
  IKnobMultiControlText* knob = MakeKnob(IKnobMultiControlText::kCaptionOver);
  const double before = knob->GetValue();
  Click(30, 75);
  EXPECT_EQ(knob->GetValue(), before);
  EXPECT_EQ(plug.Kinds(), "BIE");
  EXPECT_DOUBLE_EQ(plug.events[1].value, before);
  // On the caption the bracket holds no value.
  plug.events.clear();
  Click(50, 100);
  EXPECT_EQ(plug.Kinds(), "BE");
}

TEST_F(CaptionedKnobTest, CaptionClickOpensTheEditBoxOverTheCaption)
{
  IKnobMultiControlText* knob = MakeKnob(IKnobMultiControlText::kCaptionOver);
  Click(50, 100);
  ASSERT_TRUE(graphics.HasPendingPrompt());
  EXPECT_EQ(graphics.GetPendingPrompt().mRECT, knob->GetCaptionRECT());
  EXPECT_EQ(graphics.GetPendingPrompt().mText, "500");
  EXPECT_TRUE(graphics.AnswerPrompt("10"));
  EXPECT_EQ(knob->GetValue(), 0.);
  EXPECT_EQ(plug.GetParam(TestPlug::kDouble)->Value(), 10.);
}

TEST_F(CaptionedKnobTest, CaptionClickDoesNothingWithThePromptDisabledOrWithoutParameter)
{
  IKnobMultiControlText* knob = MakeKnob(IKnobMultiControlText::kCaptionOver);
  knob->DisablePrompt(true);
  Click(50, 100);
  EXPECT_FALSE(graphics.HasPendingPrompt());
  EXPECT_EQ(plug.CountInforms(TestPlug::kDouble), 0);

  IKnobMultiControlText* loose = MakeKnob(IKnobMultiControlText::kCaptionOver, 7);
  loose->HandleMouseDown(50, 100, kLeft);
  EXPECT_FALSE(graphics.HasPendingPrompt());
}

TEST_F(CaptionedKnobTest, DrawShowsTheFrameAndTheCaptionReCentredOnItsBox)
{
  IKnobMultiControlText* knob = MakeKnob(IKnobMultiControlText::kCaptionRight);
  EXPECT_EQ(knob->GetCaptionRECT(), IRECT(91, 95, 99, 111));
  graphics.DrawAll();
  EXPECT_STREQ(knob->GetCaption(), "500");
  const IRECT box = knob->GetCaptionRECT();
  EXPECT_EQ(box.L, 95 - box.W() / 2); // centred on L + 70
  EXPECT_GT(box.W(), 8);
  EXPECT_EQ(box.T, 95);
  // 500 ms of 10..3000 is near the bottom: the first of three frames.
  EXPECT_EQ(LICE_GETR(graphics.GetDrawBitmap()->getPixel(30, 72)), 10);

  knob->SetValueFromPlug(0.5);
  graphics.DrawAll();
  EXPECT_EQ(LICE_GETR(graphics.GetDrawBitmap()->getPixel(30, 72)), 20);
}

TEST_F(CaptionedKnobTest, CaptionWithLabelAppendsABlankAndTheLabel)
{
  IKnobMultiControlText* knob = MakeKnob(IKnobMultiControlText::kCaptionBelow, TestPlug::kDouble, true);
  graphics.DrawAll();
  EXPECT_STREQ(knob->GetCaption(), "500 ms");

  // A display text has no label: the caption ends in a single blank.
  IKnobMultiControlText* mode = MakeKnob(IKnobMultiControlText::kCaptionBelow, TestPlug::kEnum, true);
  graphics.DrawAll();
  EXPECT_STREQ(mode->GetCaption(), "Ignore ");
}

TEST_F(CaptionedKnobTest, WithoutPlacementEveryClickIsAKnobClickAndNoCaptionIsDrawn)
{
  IKnobMultiControlText* knob = MakeKnob(6);
  graphics.DrawAll();
  EXPECT_TRUE(knob->GetCaptionRECT().Empty());
  Click(50, 100);
  EXPECT_FALSE(graphics.HasPendingPrompt());
  EXPECT_EQ(plug.CountInforms(TestPlug::kDouble), 1);
}
} // namespace
