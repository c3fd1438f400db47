// Renders a fixed set of settings, signals and block sizes through the VST3 module, so that the
// builds for different platforms can be compared sample by sample:
//   vst3_render OUTPUT                      renders every case into OUTPUT
//   vst3_render --compare A B TOLERANCE     exit status 0 when A and B agree within TOLERANCE
// OUTPUT holds, per case, its index, its value count and the values: both output channels of
// every frame, then the "Gain" parameter as the host reads it after each block.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "PluginHost.h"
#include "TestSignals.h"

using namespace TestHost;

namespace
{
constexpr ParamID kGain = 18;
constexpr ParamID kBypass = 0x62706173; // 'bpas'

struct Setting
{
  ParamID id;
  ParamValue normalized;
};

struct RenderCase
{
  const char* name;
  double sampleRate;
  int32 sampleSize;
  std::vector<int32> blockSizes; // repeated until the case's length is reached
  std::vector<Setting> settings;
  bool sidechain;
  // Every block also moves this parameter, from 0 to 1 across the case, at the block's middle.
  int32 sweptParam;
};

const std::vector<RenderCase>& Cases()
{
  static const std::vector<RenderCase> cases = {
    {"internal reference, peak, defaults", 44100., kSample64, {512}, {}, false, -1},
    {"external reference, RMS, filters moved", 48000., kSample32, {1, 7, 64, 333, 4096},
     {{0, 0.}, {12, 0.}, {3, 0.4}, {4, 0.3}, {1, 0.05}, {2, 0.2}}, true, -1},
    {"internal, reverse gain, gain range and limits", 96000., kSample64, {128},
     {{0, 1.}, {11, 1.}, {10, 0.8}, {8, 0.6}, {9, 0.3}, {5, 0.7}}, true, -1},
    {"classic", 44100., kSample32, {1000}, {{17, 1.}}, true, -1},
    {"high-pass swept while playing", 48000., kSample64, {256}, {{0, 0.}}, true, 3},
    {"gate level swept on a quiet programme", 44100., kSample64, {300}, {{0, 1.}, {5, 0.2}}, false, 19},
    {"read mode follows the Gain automation", 44100., kSample32, {441}, {{13, 0.5}}, true, kGain},
    {"bypass", 48000., kSample64, {480}, {{kBypass, 1.}}, true, -1},
  };
  return cases;
}

constexpr int32 kFramesPerCase = 48000;

template <class T>
bool RenderBlocks(Instance& plug, const RenderCase& c, std::vector<double>& values)
{
  int32 done = 0;
  for (size_t b = 0; done < kFramesPerCase; ++b)
  {
    const int32 n = std::min(c.blockSizes[b % c.blockSizes.size()], kFramesPerCase - done);
    Block<T> block(n, 2, c.sidechain ? 2 : 0, 2);
    Fill(block, done);
    ParameterChanges changes;
    if (b == 0)
      for (const Setting& s : c.settings) changes.Add(s.id, s.normalized);
    if (c.sweptParam >= 0) changes.Add(static_cast<ParamID>(c.sweptParam), double(done) / kFramesPerCase, n / 2);
    if (ProcessBlock(plug.processor, block, &changes) != kResultOk) return false;
    for (int32 i = 0; i < n; ++i)
      for (const auto& channel : block.out) values.push_back(static_cast<double>(channel[static_cast<size_t>(i)]));
    values.push_back(plug.Get(kGain));
    done += n;
  }
  return true;
}

bool Render(const RenderCase& c, std::vector<double>& values)
{
  HostApplication host;
  Instance plug(&host);
  if (!plug.Ok()) return false;
  if (c.sidechain && plug.component->activateBus(kAudio, kInput, 1, true) != kResultOk) return false;
  int32 maxBlock = 0;
  for (int32 n : c.blockSizes) maxBlock = std::max(maxBlock, n);
  if (plug.Prepare(c.sampleRate, maxBlock, c.sampleSize) != kResultOk) return false;
  const bool ok = c.sampleSize == kSample64 ? RenderBlocks<double>(plug, c, values)
                                            : RenderBlocks<float>(plug, c, values);
  plug.Unprepare();
  return ok;
}

int RenderAll(const char* path)
{
  if (!SharedModule().Loaded())
  {
    std::fprintf(stderr, "cannot load %s: %s\n", BundlePath().c_str(), SharedModule().Error().c_str());
    return 1;
  }
  FILE* out = std::fopen(path, "wb");
  if (!out) return 1;
  bool ok = true;
  for (size_t i = 0; i < Cases().size() && ok; ++i)
  {
    std::vector<double> values;
    ok = Render(Cases()[i], values);
    const uint32_t header[2] = {static_cast<uint32_t>(i), static_cast<uint32_t>(values.size())};
    ok = ok && std::fwrite(header, sizeof header, 1, out) == 1 &&
         std::fwrite(values.data(), sizeof(double), values.size(), out) == values.size();
    if (!ok) std::fprintf(stderr, "case \"%s\" could not be rendered\n", Cases()[i].name);
  }
  ok = std::fclose(out) == 0 && ok;
  return ok ? 0 : 1;
}

bool ReadRenders(const char* path, std::vector<std::vector<double>>& renders)
{
  FILE* in = std::fopen(path, "rb");
  if (!in) return false;
  uint32_t header[2];
  bool ok = true;
  while (ok && std::fread(header, sizeof header, 1, in) == 1)
  {
    std::vector<double> values(header[1]);
    ok = header[0] == renders.size() && std::fread(values.data(), sizeof(double), values.size(), in) == values.size();
    renders.push_back(std::move(values));
  }
  std::fclose(in);
  return ok;
}

int Compare(const char* pathA, const char* pathB, double tolerance)
{
  std::vector<std::vector<double>> a, b;
  if (!ReadRenders(pathA, a) || !ReadRenders(pathB, b) || a.size() != Cases().size() || b.size() != a.size())
  {
    std::fprintf(stderr, "the renders are incomplete or unreadable\n");
    return 1;
  }
  bool agree = true;
  for (size_t i = 0; i < a.size(); ++i)
  {
    double worst = 0.;
    size_t worstAt = 0;
    const bool sameSize = a[i].size() == b[i].size();
    for (size_t k = 0; sameSize && k < a[i].size(); ++k)
    {
      const double d = std::fabs(a[i][k] - b[i][k]);
      // A NaN on either side counts as the largest difference.
      if (!(d <= worst))
      {
        worst = std::isnan(d) ? INFINITY : d;
        worstAt = k;
      }
    }
    const bool ok = sameSize && worst <= tolerance;
    std::printf("%-48s %s  largest difference %.3g (value %zu of %zu)\n", Cases()[i].name, ok ? "agree" : "DIFFER",
                worst, worstAt, a[i].size());
    agree = agree && ok;
  }
  return agree ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
  if (argc == 5 && std::strcmp(argv[1], "--compare") == 0) return Compare(argv[2], argv[3], std::atof(argv[4]));
  if (argc == 2) return RenderAll(argv[1]);
  std::fprintf(stderr, "usage: %s OUTPUT | --compare A B TOLERANCE\n", argv[0]);
  return 2;
}
