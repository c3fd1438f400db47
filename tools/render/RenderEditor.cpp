// Paints the plug-in's editor offscreen and writes it as a PNG, with a few seconds of made-up
// trace and fader values so that the picture shows the editor at work.
//   kalvix_render_editor <out.png> [bundle]
// The editor takes its images from the bundle (by default the built one), as in a host.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Bundle.h"
#include "IGraphics.h"
#include "IOscilloscopeControl.h"
#include "KalvixLevriderIVolume.h"
#include "KalvixLevrider.h"
#include "lice_text.h"

int main(int argc, char** argv)
{
  static const char* const kUsage =
    "usage: kalvix_render_editor <out.png> [bundle]\n"
    "Paints the plug-in's editor offscreen, with made-up trace and fader values, and writes it as a\n"
    "PNG (docs/editor.png is its output). The images come from the bundle given, by default the\n"
    "built one, as in a host; the fonts from resources/fonts of the source tree.\n";
  if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0))
  {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc < 2 || argc > 3 || argv[1][0] == '-')
  {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const char* bundlePath = argc > 2 ? argv[2] : KALVIX_VST3_BUNDLE;
  const Bundles::BundleHolder bundle(Bundles::Open(bundlePath));
  if (!bundle)
  {
    std::fprintf(stderr, "no bundle at %s\n", bundlePath);
    return 1;
  }
  LICE_Font::SetDirectory(KALVIX_FONT_DIR);

  KalvixLevrider plug;
  IGraphics* graphics = plug.GetGUI();
  if (!graphics) return 1;

  IOscilloscopeControl* traces[2] = {nullptr, nullptr};
  int nTraces = 0;
  int faderIdx = -1;
  for (int i = 0; i < graphics->NControls(); ++i)
  {
    IControl* control = graphics->GetControl(i);
    if (auto* trace = dynamic_cast<IOscilloscopeControl*>(control); trace && nTraces < 2) traces[nTraces++] = trace;
    if (dynamic_cast<KalvixLevriderIVolume*>(control)) faderIdx = i;
  }

  // A programme whose level swells and falls, and the gain that rides against it.
  double gain = 0.5;
  for (int i = 0; i < 217; ++i)
  {
    const double t = i / 216.;
    const double level = 0.55 + 0.22 * std::sin(t * 9.) + 0.08 * std::sin(t * 37.) + 0.04 * std::sin(t * 91.);
    gain = 0.5 + 0.9 * (0.5 - level) * 0.8 + 0.02 * std::sin(t * 53.);
    if (traces[0]) traces[0]->PushTraceValue(level);
    if (traces[1]) traces[1]->PushTraceValue(gain);
  }
  graphics->SetControlFromPlug(faderIdx, gain);
  graphics->DrawAll();

  if (!LICE_WritePNG(argv[1], graphics->GetDrawBitmap()))
  {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
