// The mouse through the editor: press routing and host edit brackets, switches, click areas,
// knob drags and wheel, double clicks, greyed controls, the fader and the value prompt.
#include <gtest/gtest.h>

#include <ostream>

#include "EditorTestSupport.h"
#include "IBitmapControls.h"
#include "IControl.h"
#include "IFaderControl.h"
#include "IKnobControls.h"
#include "ITextControls.h"
#include "ParamNames.h"

namespace
{
const IMouseMod kLeft(true);
const IMouseMod kRight(false, true);
const IMouseMod kLeftShift(true, false, true);

class MouseTest : public testing::Test
{
protected:
  void Click(int x, int y, const IMouseMod& mod = kLeft)
  {
    graphics.OnMouseDown(x, y, mod);
    graphics.OnMouseUp(x, y, mod);
  }

  TestPlug plug;
  IGraphics graphics{&plug, 480, 520};
  LICE_MemBitmap twoFrames = SolidFrames(24, 24, {LICE_RGBA(1, 1, 1, 255), LICE_RGBA(2, 2, 2, 255)});
  LICE_MemBitmap threeFrames = SolidFrames(200, 25, {0, 0, 0});
  LICE_MemBitmap knobFrames = SolidFrames(64, 64, {0, 0, 0, 0});
};

TEST_F(MouseTest, SwitchTogglesAndEachClickIsOneBracketedEdit)
{
  IControl* sw = new ISwitchControl(&plug, 82, 134, TestPlug::kBool, IBitmap(&twoFrames, 24, 48, 2));
  graphics.AttachControl(sw);
  Click(90, 140);
  EXPECT_EQ(sw->GetValue(), 1.);
  EXPECT_EQ(plug.GetParam(TestPlug::kBool)->Value(), 1.);
  EXPECT_EQ(plug.Kinds(), "BIE");
  Click(90, 140);
  EXPECT_EQ(sw->GetValue(), 0.);
  EXPECT_EQ(plug.GetParam(TestPlug::kBool)->Value(), 0.);
  // A double click is a click.
  graphics.OnMouseDblClick(90, 140, kLeft);
  EXPECT_EQ(sw->GetValue(), 1.);
}

TEST_F(MouseTest, RightPressOnAParameterControlGoesToTheHostMenuNotTheControl)
{
  IControl* sw = new ISwitchControl(&plug, 82, 134, TestPlug::kBool, IBitmap(&twoFrames, 24, 48, 2));
  graphics.AttachControl(sw);
  Click(90, 140, kRight);
  EXPECT_EQ(sw->GetValue(), 0.);
  EXPECT_TRUE(plug.events.empty());
  // The switch itself leaves a right click alone too.
  sw->OnMouseDown(90, 140, kRight);
  EXPECT_EQ(sw->GetValue(), 0.);
}

struct AreaCase
{
  int x;
  double value; // -1: no area, the value stays
};

void PrintTo(const AreaCase& c, std::ostream* os) { *os << "x " << c.x; }

class ClickAreaTest : public MouseTest, public testing::WithParamInterface<AreaCase>
{
};

TEST_P(ClickAreaTest, ClickSelectsTheFrameOfItsArea)
{
  IControl* selector = new ISwitchFramesControl(&plug, 256, 240, TestPlug::kEnum, IBitmap(&threeFrames, 200, 75, 3),
                                                true);
  graphics.AttachControl(selector);
  EXPECT_EQ(selector->GetRECT(), IRECT(256, 240, 456, 265));
  selector->SetValue(0.25); // a value no area gives
  Click(GetParam().x, 252);
  if (GetParam().value < 0.)
  {
    EXPECT_EQ(selector->GetValue(), 0.25);
    EXPECT_EQ(plug.CountInforms(TestPlug::kEnum), 0);
  }
  else
  {
    EXPECT_DOUBLE_EQ(selector->GetValue(), GetParam().value);
    EXPECT_EQ(plug.CountInforms(TestPlug::kEnum), 1);
    EXPECT_EQ(plug.GetParam(TestPlug::kEnum)->Int(), static_cast<int>(GetParam().value * 2 + 0.5));
  }
}

INSTANTIATE_TEST_SUITE_P(Automation, ClickAreaTest,
                         testing::Values(AreaCase{256, 0.}, AreaCase{321, 0.}, AreaCase{322, 0.5},
                                         AreaCase{387, 0.5}, AreaCase{388, 1.}, AreaCase{453, 1.},
                                         AreaCase{454, -1.}, AreaCase{455, -1.}), PrintedName());

TEST_F(MouseTest, EitherButtonPicksAnAreaWhenTheSelectorIsReachedDirectly)
{
  auto* selector = new ISwitchFramesControl(&plug, 256, 240, TestPlug::kEnum, IBitmap(&threeFrames, 200, 75, 3), true);
  graphics.AttachControl(selector);
  selector->OnMouseDown(400, 250, kRight);
  EXPECT_EQ(selector->GetValue(), 1.);
}

TEST_F(MouseTest, KnobDragUpRaisesByHeightTimesGearingAndWheelNudges)
{
  IControl* knob = new IKnobMultiControl(&plug, 25, 69, TestPlug::kDouble, IBitmap(&knobFrames, 64, 256, 4));
  graphics.AttachControl(knob);
  knob->SetValueFromPlug(0.5);
  graphics.OnMouseDown(50, 100, kLeft);
  graphics.OnMouseDrag(50, 36, kLeft); // 64 pixels up
  graphics.OnMouseUp(50, 36, kLeft);
  EXPECT_DOUBLE_EQ(knob->GetValue(), 0.75);
  EXPECT_EQ(plug.Kinds().front(), 'B');
  EXPECT_EQ(plug.Kinds().back(), 'E');

  graphics.OnMouseDown(50, 100, kLeftShift);
  graphics.OnMouseDrag(50, 164, kLeftShift); // 64 down, fine
  graphics.OnMouseUp(50, 164, kLeftShift);
  EXPECT_DOUBLE_EQ(knob->GetValue(), 0.725);

  graphics.OnMouseWheel(50, 100, IMouseMod(), 2);
  EXPECT_DOUBLE_EQ(knob->GetValue(), 0.745);
  graphics.OnMouseWheel(50, 100, IMouseMod(false, false, false, true), -5);
  EXPECT_DOUBLE_EQ(knob->GetValue(), 0.74);

  // Limited to 0..1.
  graphics.OnMouseDown(50, 100, kLeft);
  graphics.OnMouseDrag(50, -400, kLeft);
  graphics.OnMouseUp(50, -400, kLeft);
  EXPECT_EQ(knob->GetValue(), 1.);
}

TEST_F(MouseTest, DoubleClickReturnsAKnobToItsFirstValueWithoutABracket)
{
  IControl* knob = new IKnobMultiControl(&plug, 25, 69, TestPlug::kDouble, IBitmap(&knobFrames, 64, 256, 4));
  graphics.AttachControl(knob);
  knob->SetValueFromPlug(0.2); // the first value is the default
  knob->SetValueFromPlug(0.9);
  graphics.OnMouseDblClick(50, 100, kLeft);
  EXPECT_DOUBLE_EQ(knob->GetValue(), 0.2);
  EXPECT_EQ(plug.Kinds(), "I");
  EXPECT_DOUBLE_EQ(plug.events[0].value, 0.2);
}

TEST_F(MouseTest, DoubleClickWithoutADefaultChangesNothing)
{
  IControl* knob = new IKnobMultiControl(&plug, 25, 69, TestPlug::kDouble, IBitmap(&knobFrames, 64, 256, 4));
  graphics.AttachControl(knob);
  knob->SetValue(0.7);
  graphics.OnMouseDblClick(50, 100, kLeft);
  EXPECT_EQ(knob->GetValue(), 0.7);
  EXPECT_TRUE(plug.events.empty());
}

TEST_F(MouseTest, GreyedControlIsDeafAndThePressFallsToTheControlBeneath)
{
  IControl* below = new ISwitchControl(&plug, 80, 130, TestPlug::kEnum, IBitmap(&threeFrames, 200, 75, 3));
  IControl* above = new ISwitchControl(&plug, 82, 134, TestPlug::kBool, IBitmap(&twoFrames, 24, 48, 2));
  graphics.AttachControl(below);
  graphics.AttachControl(above);
  EXPECT_EQ(graphics.GetMouseControlIdx(90, 140), 1);
  graphics.GrayOutParamControls(TestPlug::kBool, true);
  EXPECT_TRUE(above->IsGrayed());
  EXPECT_EQ(graphics.GetMouseControlIdx(90, 140), 0);
  Click(90, 140);
  EXPECT_EQ(above->GetValue(), 0.);
  EXPECT_EQ(plug.CountInforms(TestPlug::kBool), 0);
  EXPECT_EQ(plug.CountInforms(TestPlug::kEnum), 1);
  graphics.OnMouseWheel(90, 140, IMouseMod(), 1);
  graphics.OnMouseDblClick(90, 140, kLeft);
  EXPECT_EQ(above->GetValue(), 0.);

  graphics.GrayOutParamControls(TestPlug::kBool, false);
  Click(90, 140);
  EXPECT_EQ(above->GetValue(), 1.);
}

TEST_F(MouseTest, FaderWithoutParameterFollowsTheMouseButTellsNobody)
{
  LICE_MemBitmap handle = SolidFrames(23, 36, {0});
  auto* fader = new IFaderControl(&plug, 194, 312, 158, -1, IBitmap(&handle, 23, 36, 1));
  graphics.AttachControl(fader);
  Click(200, 330); // the handle's middle at the top
  EXPECT_DOUBLE_EQ(fader->GetValue(), 1.);
  Click(200, 452);
  EXPECT_DOUBLE_EQ(fader->GetValue(), 0.);
  Click(200, 391, kRight);
  EXPECT_DOUBLE_EQ(fader->GetValue(), 0.);
  graphics.OnMouseDown(200, 452, kLeft);
  graphics.OnMouseDrag(200, 391, kLeft);
  graphics.OnMouseUp(200, 391, kLeft);
  EXPECT_DOUBLE_EQ(fader->GetValue(), 0.5);
  EXPECT_TRUE(plug.events.empty());
}

TEST_F(MouseTest, CaptionOfAnEnumPromptsAMenuOfItsTexts)
{
  plug.GetParam(TestPlug::kEnum)->SetValue(1.);
  auto* caption = new ICaptionControl(&plug, IRECT(305, 21, 343, 33), TestPlug::kEnum, IText(), true);
  graphics.AttachControl(caption);
  EXPECT_EQ(caption->CaptionText(), "Read ");
  Click(310, 25);
  ASSERT_TRUE(graphics.HasPendingPrompt());
  const IPrompt& prompt = graphics.GetPendingPrompt();
  EXPECT_TRUE(prompt.mIsMenu);
  EXPECT_EQ(prompt.mItems, (std::vector<std::string>{"Ignore", "Read", "Write"}));
  EXPECT_EQ(prompt.mCheckedItem, 1);
  EXPECT_EQ(prompt.mRECT, IRECT(305, 21, 343, 33));
  plug.events.clear();
  EXPECT_TRUE(graphics.AnswerPromptItem(2));
  EXPECT_FALSE(graphics.HasPendingPrompt());
  EXPECT_EQ(plug.GetParam(TestPlug::kEnum)->Int(), 2);
  EXPECT_EQ(plug.Kinds(), "I");
  EXPECT_EQ(caption->CaptionText(), "Write ");
}

TEST_F(MouseTest, CaptionOfANumberPromptsAnEditBoxStartingWithTheValue)
{
  auto* caption = new ICaptionControl(&plug, IRECT(305, 21, 343, 33), TestPlug::kDouble,
                                      IText(12, IColor(255, 128, 128, 128)), true);
  graphics.AttachControl(caption);
  caption->SetValueFromPlug(plug.GetParam(TestPlug::kDouble)->GetNormalized());
  EXPECT_EQ(caption->CaptionText(), "500 ms");
  graphics.OnMouseDblClick(310, 25, kLeft);
  ASSERT_TRUE(graphics.HasPendingPrompt());
  EXPECT_FALSE(graphics.GetPendingPrompt().mIsMenu);
  EXPECT_EQ(graphics.GetPendingPrompt().mText, "500");
  EXPECT_EQ(graphics.GetPendingPrompt().mTextStyle.mTextEntryBGColor, IColor(255, 255, 255, 255));

  // The same value again: nothing is sent.
  EXPECT_TRUE(graphics.AnswerPrompt("500"));
  EXPECT_TRUE(plug.events.empty());

  graphics.OnMouseDblClick(310, 25, kLeft);
  EXPECT_TRUE(graphics.AnswerPrompt("1000"));
  EXPECT_EQ(plug.GetParam(TestPlug::kDouble)->Value(), 1000.);
  EXPECT_EQ(plug.Kinds(), "I");

  // Text that is not a number commits nothing.
  graphics.OnMouseDblClick(310, 25, kLeft);
  EXPECT_FALSE(graphics.AnswerPrompt("loud"));
  EXPECT_FALSE(graphics.HasPendingPrompt());
  EXPECT_EQ(plug.GetParam(TestPlug::kDouble)->Value(), 1000.);
}
} // namespace
