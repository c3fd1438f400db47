// Draws the editor's seven images and writes them as PNG files into the folder given.
//   kalvix_make_artwork <output folder>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "Shapes.h"

using namespace Art;

namespace
{
constexpr double kPi = 3.14159265358979323846;
// The knobs sweep 270 degrees, from lower left through the top to lower right.
constexpr double kSweepStart = -0.75 * kPi;
constexpr double kSweepEnd = 0.75 * kPi;

const LICE_pixel kYellow = Rgb(239, 201, 16);
const LICE_pixel kWhite = Rgb(255, 255, 255);
const LICE_pixel kLabel = Rgb(245, 245, 245);
const LICE_pixel kDimText = Rgb(160, 164, 170);
const LICE_pixel kRingGrey = Rgb(96, 100, 106);

bool Save(const LICE_MemBitmap& bm, const std::string& dir, const char* name)
{
  const std::string path = dir + "/" + name;
  if (!LICE_WritePNG(path.c_str(), &bm))
  {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

// ---- knob: 128 frames of 64 x 64 ----
// The value is written over the middle of the face, so the face is the same in every frame and
// reaches well past the widest value text; the pointer sits on the outer ring, where no text goes.
constexpr double kKnobFaceRadius = 21.5;
constexpr double kKnobRimRadius = 24.5;

void DrawKnobFrame(LICE_MemBitmap* bm, int top, double value)
{
  const double cx = 32., cy = top + 32.;
  const double angle = kSweepStart + (kSweepEnd - kSweepStart) * value;
  const LICE_Rect clip{0, top, 64, top + 64};
  const int y0 = top, y1 = top + 64;

  // Value track on the outer ring: grey groove, filled in yellow up to the value.
  Fill(bm, 0, y0, 64, y1, Arc(cx, cy, 27., 31., kSweepStart, kSweepEnd), Rgb(28, 29, 32), &clip);
  if (value > 0.)
    Fill(bm, 0, y0, 64, y1, Arc(cx, cy, 27.5, 30.5, kSweepStart, angle), kYellow, &clip);

  // Body: a soft shadow, a rim that turns from grey to yellow with the value, the face lit from
  // the top left.
  Fill(bm, 0, y0, 64, y1, Circle(cx + 0.8, cy + 1.6, kKnobRimRadius + 0.5), Rgb(0, 0, 0, 110), &clip);
  Fill(bm, 0, y0, 64, y1, Circle(cx, cy, kKnobRimRadius), Mix(Rgb(110, 114, 120), kYellow, value), &clip);
  Fill(bm, 0, y0, 64, y1, Circle(cx, cy, kKnobFaceRadius), [&](int x, int y) {
    const double t = std::clamp(((x - cx) * 0.35 + (y - cy)) / 44. + 0.5, 0., 1.);
    return Mix(Rgb(74, 77, 83), Rgb(36, 38, 42), t);
  }, &clip);

  // Pointer: from the rim's outer half across the track.
  const double s = std::sin(angle), c = -std::cos(angle);
  constexpr double kFrom = kKnobRimRadius - 1., kTo = 31.;
  Fill(bm, 0, y0, 64, y1, Segment(cx + s * kFrom, cy + c * kFrom, cx + s * kTo, cy + c * kTo, 1.4), kWhite, &clip);
}

LICE_MemBitmap MakeKnob()
{
  constexpr int kFrames = 128;
  LICE_MemBitmap bm(64, 64 * kFrames);
  for (int f = 0; f < kFrames; ++f) DrawKnobFrame(&bm, f * 64, f / static_cast<double>(kFrames - 1));
  return bm;
}

// ---- gate knob: 120 frames of 32 x 32 ----
LICE_MemBitmap MakeGateKnob()
{
  constexpr int kFrames = 120;
  LICE_MemBitmap bm(32, 32 * kFrames);
  for (int f = 0; f < kFrames; ++f)
  {
    const int top = f * 32;
    const LICE_Rect clip{0, top, 32, top + 32};
    const double cx = 16., cy = top + 16.;
    const double angle = kSweepStart + (kSweepEnd - kSweepStart) * f / (kFrames - 1.);
    Fill(&bm, 0, top, 32, top + 32, Circle(cx + 0.5, cy + 1., 13.5), Rgb(0, 0, 0, 110), &clip);
    Fill(&bm, 0, top, 32, top + 32, Circle(cx, cy, 13.), Rgb(120, 124, 130), &clip);
    Fill(&bm, 0, top, 32, top + 32, Circle(cx, cy, 11.5), [&](int x, int y) {
      const double t = std::clamp(((x - cx) * 0.35 + (y - cy)) / 24. + 0.5, 0., 1.);
      return Mix(Rgb(104, 108, 114), Rgb(62, 65, 70), t);
    }, &clip);
    const double s = std::sin(angle), c = -std::cos(angle);
    Fill(&bm, 0, top, 32, top + 32, Circle(cx + s * 8., cy + c * 8., 2.1), kWhite, &clip);
  }
  return bm;
}

// ---- button: off (grey ring), on (ring with a yellow centre) ----
LICE_MemBitmap MakeButton()
{
  LICE_MemBitmap bm(24, 48);
  for (int f = 0; f < 2; ++f)
  {
    const int top = f * 24;
    const LICE_Rect clip{0, top, 24, top + 24};
    const double cx = 12., cy = top + 12.;
    Fill(&bm, 0, top, 24, top + 24, Circle(cx, cy + 0.6, 10.5), Rgb(0, 0, 0, 90), &clip);
    Fill(&bm, 0, top, 24, top + 24, Circle(cx, cy, 9.8), Rgb(34, 36, 40), &clip);
    Fill(&bm, 0, top, 24, top + 24, Ring(cx, cy, 7.2, 9.8), kRingGrey, &clip);
    if (f == 1)
    {
      Fill(&bm, 0, top, 24, top + 24, Circle(cx, cy, 7.5), Rgb(239, 201, 16, 60), &clip);
      Fill(&bm, 0, top, 24, top + 24, Circle(cx, cy, 5.2), kYellow, &clip);
    }
  }
  return bm;
}

// ---- switch: an arrow pointing left (frame 1) or right (frame 2) ----
LICE_MemBitmap MakeSwitch()
{
  LICE_MemBitmap bm(24, 48);
  for (int f = 0; f < 2; ++f)
  {
    const int top = f * 24;
    const LICE_Rect clip{0, top, 24, top + 24};
    const double cy = top + 12.;
    Fill(&bm, 0, top, 24, top + 24, RoundRect(1., top + 3., 23., top + 21., 5.), Rgb(34, 36, 40), &clip);
    Fill(&bm, 0, top, 24, top + 24, Minus(RoundRect(1., top + 3., 23., top + 21., 5.),
                                          RoundRect(2., top + 4., 22., top + 20., 4.)), Rgb(88, 92, 98), &clip);
    const LICE_pixel arrow = Rgb(176, 180, 186);
    if (f == 0)
    {
      Fill(&bm, 0, top, 24, top + 24, Triangle(5., cy, 12., cy - 6., 12., cy + 6.), arrow, &clip);
      Fill(&bm, 0, top, 24, top + 24, RoundRect(11., cy - 2., 19., cy + 2., 0.5), arrow, &clip);
    }
    else
    {
      Fill(&bm, 0, top, 24, top + 24, Triangle(19., cy, 12., cy - 6., 12., cy + 6.), arrow, &clip);
      Fill(&bm, 0, top, 24, top + 24, RoundRect(5., cy - 2., 13., cy + 2., 0.5), arrow, &clip);
    }
  }
  return bm;
}

// ---- where the editor puts what the background and the handle line up with ----
// The traces' rectangle (240,328)-(457,452): a value v lands on row int(bottom - height x v).
constexpr int kTraceLeft = 240, kTraceTop = 328, kTraceRight = 457, kTraceBottom = 452;
// The fader (194,312) of length 158 with a 36-pixel handle: the handle's top is
// top + int((length - 36) x (1 - v)).
constexpr int kFaderTop = 312, kFaderLength = 158, kHandleHeight = 36;
// The version caption's text control, Arial 12 centred in it.
constexpr int kVersionTop = 494, kVersionBottom = 506;

// The row on which the gain trace draws a gain in dB (normalised over -12..+12 dB).
constexpr int TraceRow(double db)
{
  return static_cast<int>(kTraceBottom - (kTraceBottom - kTraceTop) * ((db + 12.) / 24.));
}
// The handle's tip: the row of the handle that points at 0 dB when the handle stands there.
constexpr int kHandleTipRow = TraceRow(0.) - (kFaderTop + (kFaderLength - kHandleHeight) / 2);
static_assert(kHandleTipRow > 0 && kHandleTipRow < kHandleHeight - 1, "the tip lies inside the handle");

// ---- fader handle: a yellow triangle pointing right at its tip row ----
LICE_MemBitmap MakeFadeHandle()
{
  LICE_MemBitmap bm(23, kHandleHeight);
  const double tip = kHandleTipRow + 0.5, half = 15.;
  Fill(&bm, 0, 0, 23, kHandleHeight, Triangle(1.5, tip - half + 1., 1.5, tip + half + 1., 23., tip + 1.),
       Rgb(0, 0, 0, 100));
  Fill(&bm, 0, 0, 23, kHandleHeight, Triangle(0.5, tip - half, 0.5, tip + half, 23., tip), kYellow);
  Fill(&bm, 0, 0, 23, kHandleHeight, Triangle(0.5, tip - half, 0.5, tip, 23., tip), Rgb(255, 255, 255, 50));
  return bm;
}

// ---- automation selector: ignore, read, write; frame k shows the k-th word lit ----
LICE_MemBitmap MakeAutomationSelect()
{
  static const char* const kWords[] = {"ignore", "read", "write"};
  LICE_MemBitmap bm(200, 75);
  for (int f = 0; f < 3; ++f)
  {
    const int top = f * 25;
    for (int w = 0; w < 3; ++w)
    {
      const int cx = w * 66 + 33;
      const bool lit = w == f;
      LICE_Font* font = LICE_Font::Find("Arial", 13, lit ? 1 : 0);
      int tw = 0, th = 0;
      font->Measure(kWords[w], &tw, &th);
      font->Draw(&bm, kWords[w], cx - tw / 2, top + 11 - th / 2, lit ? kYellow : Rgb(150, 154, 160), 1.f,
                 LICE_BLIT_USE_ALPHA);
      if (lit) LICE_FillRect(&bm, cx - tw / 2, top + 20, tw, 2, kYellow, 1.f, LICE_BLIT_USE_ALPHA);
    }
  }
  return bm;
}

// ---- background, 480 x 520 ----
// A raised box: its outline is the union of rounded rectangles.
void Box(LICE_MemBitmap* bm, std::initializer_list<LICE_Rect> parts)
{
  Inside outline = [](double, double) { return false; };
  Inside inner = outline, shadow = outline;
  int l = 480, t = 520, r = 0, b = 0;
  for (const LICE_Rect& p : parts)
  {
    outline = Union(outline, RoundRect(p.left, p.top, p.right, p.bottom, 6.));
    inner = Union(inner, RoundRect(p.left + 1, p.top + 1, p.right - 1, p.bottom, 5.));
    shadow = Union(shadow, RoundRect(p.left, p.top + 1, p.right, p.bottom + 1, 6.));
    l = std::min(l, p.left);
    t = std::min(t, p.top);
    r = std::max(r, p.right);
    b = std::max(b, p.bottom);
  }
  Fill(bm, l, t, r + 1, b + 2, shadow, Rgb(0, 0, 0, 70));
  Fill(bm, l, t, r + 1, b + 1, outline, [&](int, int y) {
    return Mix(Rgb(78, 82, 89), Rgb(66, 70, 76), (y - t) / static_cast<double>(b - t));
  });
  Fill(bm, l, t, r + 1, b + 1, Minus(outline, inner), Rgb(255, 255, 255, 28));
}

void Box(LICE_MemBitmap* bm, int l, int t, int r, int b) { Box(bm, {LICE_Rect{l, t, r, b}}); }

void Label(LICE_MemBitmap* bm, const char* text, int cx, int cy)
{
  SpacedText(bm, text, cx, Middle(cy), 10, 1, kLabel, 0);
}

void Title(LICE_MemBitmap* bm, const char* text, int x, int cy)
{
  LICE_FillRect(bm, x, cy - 6, 3, 12, kYellow, 1.f, LICE_BLIT_USE_ALPHA);
  Text(bm, text, x + 8, cy, 12, 1, kWhite);
}

// The bracket that ties two knobs to their link button, with the word "link".
void LinkBracket(LICE_MemBitmap* bm, int leftX, int rightX, int buttonTop, int buttonBottom)
{
  const int cy = (buttonTop + buttonBottom) / 2;
  const LICE_pixel line = Rgb(150, 154, 160);
  LICE_FillRect(bm, leftX, buttonTop - 2, 1, cy - buttonTop + 3, line, 1.f, 0);
  LICE_FillRect(bm, rightX, buttonTop - 2, 1, cy - buttonTop + 3, line, 1.f, 0);
  LICE_FillRect(bm, leftX, cy, 82 - leftX, 1, line, 1.f, 0);
  LICE_FillRect(bm, 106, cy, rightX - 106 + 1, 1, line, 1.f, 0);
  Text(bm, "link", (leftX + 82) / 2, cy + 7, 9, 0, kDimText, kCentre);
}

// The baseline of the version caption, which the editor writes centred in its text control.
int VersionCaptionBaseline()
{
  LICE_Font* font = LICE_Font::Find("Arial", 12, 0);
  int h = 0;
  font->Measure("v", nullptr, &h);
  return kVersionTop + (kVersionBottom - kVersionTop - h) / 2 + font->Ascent();
}

LICE_MemBitmap MakeBackground()
{
  LICE_MemBitmap bm(480, 520);
  // Panel: dark grey, slightly lighter at the top, with a fine grain of horizontal lines.
  for (int y = 0; y < 520; ++y)
  {
    const LICE_pixel row = Mix(Rgb(52, 55, 60), Rgb(36, 38, 42), y / 519.);
    LICE_FillRect(&bm, 0, y, 480, 1, row, 1.f, 0);
    if (y % 2 == 0) LICE_FillRect(&bm, 0, y, 480, 1, Rgb(255, 255, 255, 6), 1.f, LICE_BLIT_USE_ALPHA);
  }
  Fill(&bm, 0, 0, 480, 520, Minus(RoundRect(0, 0, 480, 520, 1.), RoundRect(1, 1, 479, 519, 1.)),
       Rgb(255, 255, 255, 22));

  // REFERENCE: source switch, gate, the four filter and time knobs, gain/level.
  Title(&bm, "REFERENCE", 16, 27);
  Box(&bm, 102, 8, 246, 46);
  Text(&bm, "external", 156, 27, 11, 0, kLabel, kRight);
  Text(&bm, "internal", 192, 27, 11, 0, kLabel, kLeft);
  Box(&bm, 258, 8, 392, 46);
  Label(&bm, "GATE", 284, 27);

  Box(&bm, 16, 50, 169, 164);
  Label(&bm, "ATTACK", 57, 60);
  Label(&bm, "RELEASE", 128, 60);
  LinkBracket(&bm, 57, 128, 134, 158);
  Box(&bm, 193, 50, 347, 140);
  Label(&bm, "HPF", 234, 60);
  Label(&bm, "LPF", 306, 60);
  Box(&bm, 372, 50, 454, 140);
  Label(&bm, "GAIN/LEVEL", 413, 60);

  // PROCESSOR: RMS/Peak, reverse, classic, the gain limits and scaler, the automation mode.
  Title(&bm, "PROCESSOR", 16, 190);
  Box(&bm, 122, 170, 226, 210);
  Text(&bm, "RMS", 157, 190, 11, 0, kLabel, kRight);
  Text(&bm, "Peak", 191, 190, 11, 0, kLabel, kLeft);
  Box(&bm, 250, 170, 350, 210);
  Label(&bm, "REVERSE", 285, 190);
  Box(&bm, 358, 170, 452, 210);
  Label(&bm, "CLASSIC", 387, 190);

  // One box for the three gain knobs, reaching down to the link button under the first two and
  // stopping above the fader beside the third.
  Box(&bm, {LICE_Rect{16, 216, 242, 304}, LICE_Rect{16, 216, 169, 332}});
  Label(&bm, "MIN GAIN", 57, 227);
  Label(&bm, "MAX GAIN", 128, 227);
  Label(&bm, "GAIN SCALER", 201, 227);
  LinkBracket(&bm, 57, 128, 303, 327);
  Box(&bm, 250, 216, 464, 270);
  Label(&bm, "AUTOMATION", 357, 228);

  // MAIN: programme attack and release.
  Title(&bm, "MAIN", 16, 352);
  Box(&bm, 16, 366, 169, 484);
  Label(&bm, "ATTACK", 57, 377);
  Label(&bm, "RELEASE", 128, 377);
  LinkBracket(&bm, 57, 128, 455, 479);

  // Fader slot, the line the handle points at, and the trace box with its dB scale, each line on
  // the row where the gain trace draws that value.
  Fill(&bm, 194, 312, 218, 470, RoundRect(203, 316, 208, 466, 2.5), Rgb(20, 21, 24));
  LICE_FillRect(&bm, 219, 326, 2, 141, kWhite, 1.f, 0);
  Fill(&bm, 222, 325, 467, 469, RoundRect(222, 325, 466, 468, 3.), Rgb(255, 255, 255, 30));
  LICE_FillRect(&bm, 223, 326, 242, 141, Rgb(14, 15, 17), 1.f, 0);
  static const struct
  {
    double db;
    const char* mark;
  } kScale[] = {{12., "12"}, {6., "6"}, {0., "0"}, {-6., "-6"}, {-12., "-12"}};
  for (const auto& line : kScale)
  {
    const int row = TraceRow(line.db);
    const LICE_pixel grid = line.db == 0. ? Rgb(92, 96, 102) : Rgb(60, 63, 68);
    LICE_FillRect(&bm, kTraceLeft, row, kTraceRight - kTraceLeft, 1, grid, 1.f, 0);
    Text(&bm, line.mark, kTraceLeft - 2, row, 9, 0, kDimText, kRight);
  }
  Text(&bm, "dB", 461, kTraceTop + 4, 9, 0, kDimText, kRight);

  Text(&bm, "GAIN VIEW", 224, 315, 10, 1, kYellow);
  Text(&bm, "REFERENCE VIEW", 465, 315, 10, 1, Rgb(200, 200, 200), kRight);

  // Product title, centred on the editor, on the version caption's baseline.
  const int baseline = VersionCaptionBaseline();
  SpacedText(&bm, "KALVIX LEVRIDER", 240, Baseline(baseline), 15, 1, kWhite, 2);
  Text(&bm, "automatic gain rider", 240, Baseline(baseline + 12), 9, 0, kDimText, kCentre);
  return bm;
}
} // namespace

int main(int argc, char** argv)
{
  static const char* const kUsage =
    "usage: kalvix_make_artwork <output folder>\n"
    "Draws the editor's seven images (bkg, knob, switch, button, fade-handle, automation-select,\n"
    "gate-knob) as PNG files into the folder; resources/img holds what it draws.\n";
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0))
  {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc != 2 || argv[1][0] == '-')
  {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // The fonts that ship with the plug-in, so the images come out the same on every machine.
  LICE_Font::SetDirectory(KALVIX_FONT_DIR);
  const std::string dir = argv[1];
  bool ok = true;
  ok &= Save(MakeBackground(), dir, "bkg.png");
  ok &= Save(MakeKnob(), dir, "knob.png");
  ok &= Save(MakeSwitch(), dir, "switch.png");
  ok &= Save(MakeButton(), dir, "button.png");
  ok &= Save(MakeFadeHandle(), dir, "fade-handle.png");
  ok &= Save(MakeAutomationSelect(), dir, "automation-select.png");
  ok &= Save(MakeGateKnob(), dir, "gate-knob.png");
  return ok ? 0 : 1;
}
