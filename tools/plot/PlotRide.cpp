// Runs the plug-in's gain engine on a programme that jumps by 12 dB against a steady reference and
// plots input, reference, gain and output over time as a PNG, with the editor's own drawing code.
//   kalvix_plot_ride <out.png> [gain range %]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "KalvixLevrider.h"
#include "lice.h"
#include "lice_text.h"

namespace
{
const char* const kUsage =
  "usage: kalvix_plot_ride <out.png> [gain range %]\n"
  "Runs the plug-in's gain engine at 44.1 kHz with its default settings (Gain Range 50 % unless\n"
  "given) on a speech-like programme that jumps up by 12 dB for ten seconds against a steady\n"
  "music-like reference of the programme's first level, plots the input, reference and output\n"
  "levels and the gain over time as a PNG, and prints the settled gain before, during and after\n"
  "the jump. docs/gain-ride.png is its output at 50 %, docs/gain-ride-full-range.png at 100 %.\n";

constexpr double kRate = 44100.;
constexpr double kSeconds = 24.;
constexpr double kJumpStart = 4., kJumpEnd = 14.;
constexpr double kJumpDb = 12.;
constexpr double kLevelDb = -20.; // the programme's first level and the reference's, RMS in dBFS
constexpr int kBlock = 512;
constexpr double kStep = 0.05;   // seconds between plotted points
constexpr int kStepsPerWindow = 6; // each point measures the last 0.3 s
constexpr double kPreRoll = 6.;  // seconds run before the plot starts, so it starts settled

double DbToAmp(double db) { return std::pow(10., db / 20.); }
double PowerDb(double power) { return 10. * std::log10(std::max(power, 1e-12)); }

// One plotted point: levels in dBFS (RMS over the window centred on its time) and the gain in dB
// over that window.
struct Point
{
  double time, input, reference, output, gain;
};

// Sums of squares over one step of signal.
struct Powers
{
  double input = 0., reference = 0., output = 0.;
};

// Noise through a one-pole low-pass, scaled to an RMS of 1.
class Noise
{
public:
  Noise(unsigned seed, double smoothing)
    : mGen(seed), mSmoothing(smoothing), mScale(1. / std::sqrt(smoothing / (2. - smoothing) / 3.))
  {
  }
  double Next()
  {
    mLow += mSmoothing * (mDist(mGen) - mLow);
    return mLow * mScale;
  }

private:
  std::mt19937 mGen;
  std::uniform_real_distribution<double> mDist{-1., 1.};
  double mSmoothing;
  double mScale;
  double mLow = 0.;
};

// Noise whose level swells and fades a few times a second, like speech, at an RMS of 1.
class Speech
{
public:
  explicit Speech(unsigned seed) : mNoise(seed, 0.35) {}
  double Next(double t)
  {
    const double syllables = 0.55 + 0.45 * std::sin(2. * M_PI * 3.1 * t) * std::sin(2. * M_PI * 0.9 * t + 1.);
    return mNoise.Next() * syllables / std::sqrt(0.55 * 0.55 + 0.45 * 0.45 / 4.);
  }

private:
  Noise mNoise;
};

std::vector<Point> Ride(double gainRange)
{
  KalvixLevrider plug;
  // What a host does first: the default preset runs every parameter through the change handler.
  plug.RestorePreset(0);
  plug.GetParam(kGainRange)->SetValue(gainRange);
  plug.HandleParamChange(kGainRange, false);
  plug.ResetProcessing();

  Speech speech(7);
  Noise music(11, 0.5);
  std::vector<double> in[4], out[2];
  for (auto& c : in) c.assign(kBlock, 0.);
  for (auto& c : out) c.assign(kBlock, 0.);
  double* inputs[4] = {in[0].data(), in[1].data(), in[2].data(), in[3].data()};
  double* outputs[2] = {out[0].data(), out[1].data()};

  const int stepFrames = static_cast<int>(kStep * kRate);
  std::vector<Point> points;
  std::vector<Powers> steps;
  Powers current;
  int inStep = 0;
  const int first = -static_cast<int>(kPreRoll * kRate), total = static_cast<int>(kSeconds * kRate);
  for (int start = first; start < total; start += kBlock)
  {
    for (int i = 0; i < kBlock; ++i)
    {
      const double t = (start + i) / kRate;
      const double level = kLevelDb + (t >= kJumpStart && t < kJumpEnd ? kJumpDb : 0.);
      in[0][i] = in[1][i] = speech.Next(t) * DbToAmp(level);
      in[2][i] = in[3][i] = music.Next() * DbToAmp(kLevelDb);
    }
    // The engine filters the side-chain it is handed: keep the reference as it came for the plot.
    const std::vector<double> reference = in[2];
    plug.ProcessAudioBlock(inputs, outputs, kBlock);
    for (int i = 0; i < kBlock; ++i)
    {
      if (start + i < 0) continue;
      current.input += in[0][i] * in[0][i];
      current.reference += reference[static_cast<size_t>(i)] * reference[static_cast<size_t>(i)];
      current.output += out[0][i] * out[0][i];
      if (++inStep < stepFrames) continue;
      steps.push_back(current);
      current = Powers();
      inStep = 0;
      if (steps.size() < kStepsPerWindow) continue;
      Powers window;
      for (size_t k = steps.size() - kStepsPerWindow; k < steps.size(); ++k)
      {
        window.input += steps[k].input;
        window.reference += steps[k].reference;
        window.output += steps[k].output;
      }
      const double frames = static_cast<double>(kStepsPerWindow) * stepFrames;
      const double middle = (steps.size() - kStepsPerWindow / 2.) * kStep;
      points.push_back({middle, PowerDb(window.input / frames), PowerDb(window.reference / frames),
                        PowerDb(window.output / frames), PowerDb(window.output / window.input)});
    }
  }
  return points;
}

// The mean gain over the last two seconds before a time.
double SettledGain(const std::vector<Point>& points, double before)
{
  double sum = 0.;
  int n = 0;
  for (const Point& p : points)
    if (p.time > before - 2. && p.time <= before - kStepsPerWindow * kStep / 2.)
    {
      sum += p.gain;
      ++n;
    }
  return n ? sum / n : 0.;
}

// ---- drawing ----
constexpr int kWidth = 760, kHeight = 440;
const LICE_pixel kBackground = LICE_RGBA(36, 38, 42, 255);
const LICE_pixel kPanel = LICE_RGBA(14, 15, 17, 255);
const LICE_pixel kGrid = LICE_RGBA(60, 63, 68, 255);
const LICE_pixel kAxisText = LICE_RGBA(160, 164, 170, 255);
const LICE_pixel kTitleText = LICE_RGBA(245, 245, 245, 255);
const LICE_pixel kInputColor = LICE_RGBA(110, 150, 215, 255);
const LICE_pixel kReferenceColor = LICE_RGBA(220, 220, 220, 255);
const LICE_pixel kOutputColor = LICE_RGBA(240, 130, 60, 255);
const LICE_pixel kGainColor = LICE_RGBA(239, 201, 16, 255);

enum Align { kLeft, kCentre, kRight };

void Text(LICE_MemBitmap* bm, const std::string& text, int x, int cy, int size, int style, LICE_pixel color,
          Align align = kLeft)
{
  LICE_Font* font = LICE_Font::Find("Arial", size, style);
  if (!font) return;
  int w = 0, h = 0;
  font->Measure(text.c_str(), &w, &h);
  const int left = align == kLeft ? x : align == kCentre ? x - w / 2 : x - w;
  font->Draw(bm, text.c_str(), left, cy - h / 2, color, 1.f, LICE_BLIT_USE_ALPHA);
}

// A panel of the plot: time across, one dB scale up, with its grid and labels.
struct Panel
{
  int left, top, right, bottom;
  double dbLow, dbHigh, dbStep;

  int X(double seconds) const { return left + static_cast<int>(std::lround((right - left) * seconds / kSeconds)); }
  int Y(double db) const
  {
    const double clamped = std::clamp(db, dbLow, dbHigh);
    return bottom - static_cast<int>(std::lround((bottom - top) * (clamped - dbLow) / (dbHigh - dbLow)));
  }

  void DrawFrame(LICE_MemBitmap* bm, const char* unit, bool timeLabels) const
  {
    LICE_FillRect(bm, left, top, right - left + 1, bottom - top + 1, kPanel, 1.f, 0);
    for (double db = dbLow; db <= dbHigh + 1e-9; db += dbStep)
    {
      LICE_FillRect(bm, left, Y(db), right - left + 1, 1, kGrid, 1.f, 0);
      char label[16];
      std::snprintf(label, sizeof label, "%+.0f", db);
      Text(bm, db == 0. ? "0" : label, left - 6, Y(db), 11, 0, kAxisText, kRight);
    }
    for (int s = 0; s <= static_cast<int>(kSeconds); s += 2)
    {
      LICE_FillRect(bm, X(s), bottom + 1, 1, 4, kGrid, 1.f, 0);
      if (timeLabels) Text(bm, std::to_string(s), X(s), bottom + 13, 11, 0, kAxisText, kCentre);
    }
    Text(bm, unit, left - 6, top - 12, 11, 1, kAxisText, kRight);
  }

  void DrawCurve(LICE_MemBitmap* bm, const std::vector<Point>& points, double Point::*value, LICE_pixel color) const
  {
    const LICE_Rect clip{left, top, right + 1, bottom + 1};
    for (size_t i = 1; i < points.size(); ++i)
    {
      const float x0 = static_cast<float>(X(points[i - 1].time)), x1 = static_cast<float>(X(points[i].time));
      const float y0 = static_cast<float>(Y(points[i - 1].*value)), y1 = static_cast<float>(Y(points[i].*value));
      // Two pixels thick.
      LICE_Line(bm, x0, y0, x1, y1, color, 1.f, 0, true, &clip);
      LICE_Line(bm, x0, y0 + 1.f, x1, y1 + 1.f, color, 1.f, 0, true, &clip);
    }
  }
};

void Legend(LICE_MemBitmap* bm, int x, int cy, const char* text, LICE_pixel color)
{
  LICE_FillRect(bm, x, cy - 1, 18, 3, color, 1.f, 0);
  Text(bm, text, x + 24, cy, 12, 0, kTitleText);
}

LICE_MemBitmap Plot(const std::vector<Point>& points, double gainRange)
{
  LICE_MemBitmap bm(kWidth, kHeight);
  LICE_Clear(&bm, kBackground);
  char title[160];
  std::snprintf(title, sizeof title,
                "Programme +12 dB from 4 s to 14 s against a steady reference (RMS, attack 500 ms, release "
                "1000 ms, Gain Range %.0f %%)",
                gainRange);
  Text(&bm, title, kWidth / 2, 16, 12, 1, kTitleText, kCentre);

  const Panel levels{70, 52, kWidth - 20, 262, -40., 0., 10.};
  const Panel gain{70, 300, kWidth - 20, 400, -12., 12., 6.};
  levels.DrawFrame(&bm, "dBFS", false);
  gain.DrawFrame(&bm, "gain dB", true);
  Text(&bm, "seconds", kWidth - 20, kHeight - 14, 11, 0, kAxisText, kRight);

  levels.DrawCurve(&bm, points, &Point::reference, kReferenceColor);
  levels.DrawCurve(&bm, points, &Point::input, kInputColor);
  levels.DrawCurve(&bm, points, &Point::output, kOutputColor);
  gain.DrawCurve(&bm, points, &Point::gain, kGainColor);

  Legend(&bm, 90, 38, "input", kInputColor);
  Legend(&bm, 170, 38, "reference (side-chain)", kReferenceColor);
  Legend(&bm, 350, 38, "output", kOutputColor);
  Legend(&bm, 440, 38, "gain", kGainColor);
  return bm;
}
} // namespace

int main(int argc, char** argv)
{
  if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0))
  {
    std::fputs(kUsage, stdout);
    return 0;
  }
  char* end = nullptr;
  const double gainRange = argc > 2 ? std::strtod(argv[2], &end) : 50.;
  if (argc < 2 || argc > 3 || argv[1][0] == '-' || (argc > 2 && (*end || gainRange < 1. || gainRange > 100.)))
  {
    std::fputs(kUsage, stderr);
    return 2;
  }
  LICE_Font::SetDirectory(KALVIX_FONT_DIR);

  const std::vector<Point> points = Ride(gainRange);
  std::printf("settled gain: %+.1f dB before the jump, %+.1f dB during it, %+.1f dB after it\n",
              SettledGain(points, kJumpStart), SettledGain(points, kJumpEnd), SettledGain(points, kSeconds));
  const LICE_MemBitmap image = Plot(points, gainRange);
  if (!LICE_WritePNG(argv[1], &image))
  {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
