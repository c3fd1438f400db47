// The editor's images against the controls that draw over them: no knob caption touches a
// pointer or the rim, the dB scale and the fader handle meet the rows where the gain trace draws,
// and the product title stands centred on the version caption's baseline.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "IFaderControl.h"
#include "IGraphics.h"
#include "IKnobMultiControlText.h"
#include "IOscilloscopeControl.h"
#include "ITextControls.h"
#include "KalvixLevrider.h"
#include "ParamNames.h"

namespace
{
const LICE_pixel kClear = LICE_RGBA(0, 0, 0, 255);

std::unique_ptr<KalvixLevrider> MakePlug()
{
  auto plug = std::make_unique<KalvixLevrider>();
  EXPECT_NE(plug->GetGUI(), nullptr);
  return plug;
}

template <class Control>
Control* FindControl(IGraphics* graphics, int paramIdx = -1, int nth = 0)
{
  for (int i = 0; i < graphics->NControls(); ++i)
    if (auto* c = dynamic_cast<Control*>(graphics->GetControl(i)); c && c->ParamIdx() == paramIdx && nth-- == 0)
      return c;
  return nullptr;
}

// The pixels of an area of the editor's surface, row by row.
std::vector<LICE_pixel> Grab(IGraphics* graphics, const IRECT& area)
{
  std::vector<LICE_pixel> pixels;
  for (int y = area.T; y < area.B; ++y)
    for (int x = area.L; x < area.R; ++x) pixels.push_back(graphics->GetDrawBitmap()->getPixel(x, y));
  return pixels;
}

// ---- knob captions ----

// The face of the knob picture: the pixels that are opaque and the same in every frame. The rim,
// which turns yellow with the value, the pointer and the value ring all change from frame to
// frame, so none of their pixels belongs to the face.
std::vector<bool> KnobFace(const IBitmap& bitmap)
{
  const int w = bitmap.FrameWidth(), h = bitmap.FrameHeight();
  std::vector<bool> face(static_cast<size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
    {
      const LICE_pixel first = bitmap.mData->getPixel(x, y);
      bool same = LICE_GETA(first) == 255;
      for (int f = 1; f < bitmap.N && same; ++f) same = bitmap.mData->getPixel(x, f * h + y) == first;
      face[static_cast<size_t>(y * w + x)] = same;
    }
  return face;
}

struct KnobCase
{
  int paramIdx;
  const char* name;
};

void PrintTo(const KnobCase& c, std::ostream* os) { *os << c.name; }

class KnobCaptionArtTest : public testing::TestWithParam<KnobCase>
{
};

// The values whose captions reach furthest: the minimum, the maximum and, from the whole range
// in steps of the parameter's display, one value for each text length, first and last character.
// The digits share one advance, so how far a text reaches out to each side follows from those
// three; the widest texts ("20000", "-30.0", "3000") are among them.
std::vector<double> ValuesToShow(const IParam& param)
{
  double min = 0., max = 0.;
  param.GetBounds(&min, &max);
  const double step = param.GetPrecision() > 0 ? 0.1 : 1.;
  const int steps = static_cast<int>(std::lround((max - min) / step));
  std::vector<double> values{min, max};
  std::set<std::string> seen;
  for (int i = 0; i <= steps; ++i)
  {
    const double v = min + i * step;
    char text[32];
    param.FormatDisplay(v, false, text, true);
    const std::string t = text;
    if (!t.empty() && seen.insert(std::to_string(t.size()) + t.front() + t.back()).second) values.push_back(v);
  }
  return values;
}

TEST_P(KnobCaptionArtTest, NoCaptionPixelFallsOnThePointerOrTheRim)
{
  auto plug = MakePlug();
  IGraphics* graphics = plug->GetGUI();
  IParam* param = plug->GetParam(GetParam().paramIdx);
  auto* knob = FindControl<IKnobMultiControlText>(graphics, GetParam().paramIdx);
  ASSERT_NE(knob, nullptr);
  const IRECT image = knob->GetRECT();
  const std::vector<bool> face = KnobFace(knob->GetBitmap());
  // The face is where the caption goes: the middle of the picture.
  ASSERT_TRUE(face[static_cast<size_t>(32 * 64 + 32)]) << "the knob's face must look the same in every frame";

  // Wider than the picture: a caption that spills over its edges counts as touching.
  const IRECT area(image.L - 24, image.T - 8, image.R + 24, image.B + 8);
  for (double value : ValuesToShow(*param))
  {
    param->SetValue(value);
    knob->SetValueFromPlug(param->GetNormalized());
    graphics->FillIRect(IColor(255, 0, 0, 0), area);
    knob->IKnobMultiControl::Draw(graphics);
    const std::vector<LICE_pixel> pictureOnly = Grab(graphics, area);
    graphics->FillIRect(IColor(255, 0, 0, 0), area);
    knob->Draw(graphics);
    const std::vector<LICE_pixel> withCaption = Grab(graphics, area);
    const std::string caption = knob->GetCaption();

    int textPixels = 0;
    for (int y = area.T; y < area.B; ++y)
      for (int x = area.L; x < area.R; ++x)
      {
        const size_t k = static_cast<size_t>((y - area.T) * area.W() + (x - area.L));
        if (withCaption[k] == pictureOnly[k]) continue;
        ++textPixels;
        const bool onFace = image.Contains(x, y) && face[static_cast<size_t>((y - image.T) * 64 + (x - image.L))];
        ASSERT_TRUE(onFace) << "\"" << caption << "\" touches the picture off its face at (" << x - image.L << ", "
                            << y - image.T << ")";
      }
    ASSERT_GT(textPixels, 0) << "\"" << caption << "\" drew nothing";
  }
}

INSTANTIATE_TEST_SUITE_P(
  Knobs, KnobCaptionArtTest,
  testing::Values(KnobCase{kRefAttack, "RefAttack"}, KnobCase{kRefRelease, "RefRelease"},
                  KnobCase{kRefHpf, "RefHpf"}, KnobCase{kRefLpf, "RefLpf"}, KnobCase{kGainLevel, "GainLevel"},
                  KnobCase{kMainAttack, "MainAttack"}, KnobCase{kMainRelease, "MainRelease"},
                  KnobCase{kMinGain, "MinGain"}, KnobCase{kMaxGain, "MaxGain"}, KnobCase{kGainRange, "GainRange"}),
  PrintedName());

// ---- the dB scale and the fader handle ----

// The row on which the gain trace draws a gain in dB, found by drawing a flat trace of it.
int TraceRowOf(KalvixLevrider& plug, IOscilloscopeControl* trace, double db)
{
  IGraphics* graphics = plug.GetGUI();
  const double normalized = plug.GetParam(kGain)->ToNormalized(db);
  for (int i = 0; i < trace->GetRECT().W(); ++i) trace->PushTraceValue(normalized);
  const IRECT area(trace->GetRECT().L, trace->GetRECT().T - 2, trace->GetRECT().R, trace->GetRECT().B + 2);
  graphics->FillIRect(IColor(255, 0, 0, 0), area);
  trace->Draw(graphics);
  int row = -1;
  for (int y = area.T; y < area.B; ++y)
    if (graphics->GetDrawBitmap()->getPixel(300, y) != kClear)
    {
      EXPECT_EQ(row, -1) << db << " dB is drawn on more than one row";
      row = y;
    }
  return row;
}

// The row of the handle picture that reaches furthest right: where it points.
int HandleTipRow()
{
  LICE_MemBitmap handle;
  EXPECT_TRUE(LICE_LoadPNG(KALVIX_TEST_IMAGE_DIR "/fade-handle.png", &handle));
  int tipRow = -1, tipX = -1;
  for (int y = 0; y < handle.getHeight(); ++y)
    for (int x = handle.getWidth() - 1; x > tipX; --x)
      if (LICE_GETA(handle.getPixel(x, y)) >= 128)
      {
        tipX = x;
        tipRow = y;
        break;
      }
  return tipRow;
}

struct ScaleCase
{
  double db;
  int rowsOff; // how far the handle may point from the line: the fader travels 122 rows, the trace 124
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.db << " dB"; }

class ScaleArtTest : public testing::TestWithParam<ScaleCase>
{
};

TEST_P(ScaleArtTest, GridLineAndHandleMeetTheRowTheGainTraceDraws)
{
  auto plug = MakePlug();
  IGraphics* graphics = plug->GetGUI();
  auto* gainTrace = dynamic_cast<IOscilloscopeControl*>(graphics->GetControl(20));
  auto* fader = FindControl<IFaderControl>(graphics);
  ASSERT_NE(gainTrace, nullptr);
  ASSERT_NE(fader, nullptr);
  const int row = TraceRowOf(*plug, gainTrace, GetParam().db);

  LICE_MemBitmap background;
  ASSERT_TRUE(LICE_LoadPNG(KALVIX_TEST_IMAGE_DIR "/bkg.png", &background));
  const LICE_pixel boxFill = background.getPixel(300, 345);
  // Columns left of the unit "dB" in the top right corner.
  for (int x = gainTrace->GetRECT().L; x < gainTrace->GetRECT().R - 30; x += 24)
  {
    EXPECT_NE(background.getPixel(x, row), boxFill) << "no grid line at column " << x;
    EXPECT_EQ(background.getPixel(x, row - 1), boxFill) << "column " << x;
    EXPECT_EQ(background.getPixel(x, row + 1), boxFill) << "column " << x;
  }

  const int pointedRow =
    fader->GetHandleRECT(plug->GetParam(kGain)->ToNormalized(GetParam().db)).T + HandleTipRow();
  EXPECT_LE(std::abs(pointedRow - row), GetParam().rowsOff) << "the handle points at row " << pointedRow;
}

INSTANTIATE_TEST_SUITE_P(Marks, ScaleArtTest,
                         testing::Values(ScaleCase{12., 1}, ScaleCase{6., 0}, ScaleCase{0., 0}, ScaleCase{-6., 1},
                                         ScaleCase{-12., 1}),
                         PrintedName());

// ---- the title block ----

TEST(TitleArtTest, TitleIsCentredOnTheEditorAndSharesTheVersionCaptionsBaseline)
{
  auto plug = MakePlug();
  IGraphics* graphics = plug->GetGUI();
  graphics->DrawAll();
  LICE_MemBitmap background;
  ASSERT_TRUE(LICE_LoadPNG(KALVIX_TEST_IMAGE_DIR "/bkg.png", &background));

  // The version caption: whatever its control painted over the background.
  auto* version = FindControl<ITextControl>(graphics);
  ASSERT_NE(version, nullptr);
  int versionBottom = -1;
  const IRECT around(version->GetRECT().L, version->GetRECT().T - 6, version->GetRECT().R, version->GetRECT().B + 6);
  for (int y = around.T; y < around.B; ++y)
    for (int x = around.L; x < around.R; ++x)
      if (graphics->GetDrawBitmap()->getPixel(x, y) != background.getPixel(x, y)) versionBottom = y;

  // The title: the white letters of the background's bottom strip (the line under it is grey).
  int titleLeft = 480, titleRight = -1, titleBottom = -1;
  for (int y = 486; y < 520; ++y)
    for (int x = 100; x < 380; ++x)
    {
      const LICE_pixel p = background.getPixel(x, y);
      if (LICE_GETR(p) > 200 && LICE_GETG(p) > 200 && LICE_GETB(p) > 200)
      {
        titleLeft = std::min(titleLeft, x);
        titleRight = std::max(titleRight, x);
        titleBottom = y;
      }
    }
  ASSERT_GE(titleRight, 0);
  // Neither line has a descender: their lowest rows sit on the baseline.
  EXPECT_EQ(titleBottom, versionBottom);
  EXPECT_NEAR((titleLeft + titleRight) / 2., 240., 1.);
}
} // namespace
