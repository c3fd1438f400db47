// Cost of the gain engine per stereo frame, beside the floor: the same per-sample arithmetic as
// one bare loop over plain arrays, with no plug-in around it.
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "KalvixLevrider.h"

namespace
{
constexpr double kRate = 48000.;

enum Mode
{
  kExternalRms = 0,
  kInternalPeak = 1,
  kRead = 2
};
const char* const kModeNames[] = {"External/RMS", "Internal/Peak", "Read"};

struct Signals
{
  std::vector<double> ch[6];
  double* inputs[4];
  double* outputs[2];

  explicit Signals(int n)
  {
    std::mt19937 gen(42);
    std::uniform_real_distribution<double> dist(-0.5, 0.5);
    for (auto& c : ch)
    {
      c.resize(static_cast<size_t>(n));
      for (double& x : c) x = dist(gen);
    }
    for (int c = 0; c < 4; ++c) inputs[c] = ch[c].data();
    for (int c = 0; c < 2; ++c) outputs[c] = ch[4 + c].data();
  }
};

void SetCounters(benchmark::State& state, int frames)
{
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * frames);
  state.counters["ns/frame"] = benchmark::Counter(static_cast<double>(frames) * 1e-9,
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
  state.counters["x_realtime"] =
    benchmark::Counter(static_cast<double>(frames) / kRate, benchmark::Counter::kIsIterationInvariantRate);
}

// ProcessAudioBlock(inputs, outputs, n) of the plug-in; args: frames, mode, vector path.
void BM_ProcessAudioBlock(benchmark::State& state)
{
  const int frames = static_cast<int>(state.range(0));
  const Mode mode = static_cast<Mode>(state.range(1));
  const bool vectorPath = state.range(2) != 0;
  Dsp::ScopedSse3Override path(vectorPath);
  auto plug = std::make_unique<KalvixLevrider>();
  plug->RestorePreset(0);
  auto set = [&](int idx, double v) {
    plug->GetParam(idx)->SetValue(v);
    plug->HandleParamChange(idx, false);
  };
  set(kRefSource, mode == kInternalPeak ? 1. : 0.);
  set(kPeakRms, mode == kInternalPeak ? 1. : 0.);
  set(kAutomation, mode == kRead ? 1. : 0.);
  Signals s(frames);
  state.SetLabel(std::string(kModeNames[mode]) + (vectorPath ? " vector" : " per-sample"));
  for (auto _ : state)
  {
    plug->ProcessAudioBlock(s.inputs, s.outputs, frames);
    benchmark::ClobberMemory();
  }
  SetCounters(state, frames);
}

// The floor: reference filters, detection, gain, histories and output for one block as one loop.
struct Floor
{
  double hpK[5], lpK[5]; // fb1, fb2, b0, b1, b2
  double hpCur[5] = {}, lpCur[5] = {};
  double hpW1[2] = {}, hpW2[2] = {}, lpW1[2] = {}, lpW2[2] = {};
  double mainV = 0., refV = 0., smoothV = 0., gain = 1.;
  double mainA, mainR, refA, refR, smA, smR;
  std::vector<double> gainHist = std::vector<double>(4800), levelHist = std::vector<double>(4800);
  int pos = 0;

  Floor()
  {
    const double kh = std::tan(M_PI * 100. / kRate), kl = std::tan(M_PI * 20000. / kRate);
    const double hp[5] = {(1. - kh) / (1. + kh), 0., -1. / (1. + kh), 1. / (1. + kh), 0.};
    const double lp[5] = {(1. - kl) / (1. + kl), 0., kl / (1. + kl), kl / (1. + kl), 0.};
    for (int k = 0; k < 5; ++k)
    {
      hpK[k] = hp[k];
      lpK[k] = lp[k];
    }
    mainA = refA = std::exp(-1. / (0.5 * 44100.));
    mainR = refR = std::exp(-1. / (1.0 * 44100.));
    smA = smR = std::exp(-1. / (0.5 * 44100.));
  }

  template <bool Glide>
  static double Stage(double x, const double* k, double& w1, double& w2)
  {
    if (Glide) x += 1e-18;
    const double w = Glide ? k[0] * w1 + k[1] * w2 + x + 1e-25 : x + k[0] * w1 + k[1] * w2 + 1e-25;
    const double y = k[2] * w + k[3] * w1 + k[4] * w2;
    w2 = w1;
    w1 = w;
    return y;
  }

  template <bool Internal, bool Peak, bool Glide>
  void Run(const double* in0, const double* in1, const double* sc0, const double* sc1, double* out0, double* out1,
           int n)
  {
    double hpStep[5], lpStep[5];
    if (Glide)
      for (int k = 0; k < 5; ++k)
      {
        hpStep[k] = (hpK[k] - hpCur[k]) * (1. / n);
        lpStep[k] = (lpK[k] - lpCur[k]) * (1. / n);
      }
    const double gate = std::exp(-20. * 0.1151292546497);
    for (int i = 0; i < n; ++i)
    {
      if (Glide)
      {
        if (hpCur[0] != hpK[0])
          for (int k = 0; k < 5; ++k) hpCur[k] += hpStep[k];
        if (lpCur[0] != lpK[0])
          for (int k = 0; k < 5; ++k) lpCur[k] += lpStep[k];
      }
      const double* hk = Glide ? hpCur : hpK;
      const double* lk = Glide ? lpCur : lpK;
      const double l = Stage<Glide>(Stage<Glide>(sc0[i], hk, hpW1[0], hpW2[0]), lk, lpW1[0], lpW2[0]);
      const double r = Stage<Glide>(Stage<Glide>(sc1[i], hk, hpW1[1], hpW2[1]), lk, lpW1[1], lpW2[1]);
      const double x0 = in0[i], x1 = in1[i];
      double m = (x0 + x1) * 0.5;
      double ref = (l + r) * 0.5;
      const double a = std::fabs(m);
      if (a < 0.01) m = ref;
      if (Internal)
      {
        ref = 0.5;
        if (a < gate) m = ref;
      }
      const double mi = std::fabs(m + 1e-8);
      const double mc = mi > mainV ? mainA : mainR;
      mainV = (1. - mc) * mi + mc * mainV;
      const double ri = std::fabs(ref + 1e-8);
      const double rc = ri > refV ? refA : refR;
      refV = (1. - rc) * ri + rc * refV;
      const double ratio = refV / mainV;
      double g;
      if (Peak)
        g = ratio;
      else
      {
        const double s = std::fabs(ratio);
        const double c = s > smoothV ? smA : smR;
        smoothV = (1. - c) * s + c * smoothV;
        g = smoothV;
      }
      double d = 1. - g;
      if (!Internal) d *= 0.5;
      g = 1. - d;
      if (g > 3.98) g = 3.98;
      if (g < 0.25) g = 0.25;
      levelHist[static_cast<size_t>(pos)] = refV;
      gainHist[static_cast<size_t>(pos)] = g;
      if (++pos >= 4800) pos = 0;
      out0[i] = g * x0;
      out1[i] = g * x1;
      gain = g;
    }
  }
};

// args: frames, mode (0 External/RMS, 1 Internal/Peak), vector-path arithmetic.
void BM_Floor(benchmark::State& state)
{
  const int frames = static_cast<int>(state.range(0));
  const Mode mode = static_cast<Mode>(state.range(1));
  const bool glide = state.range(2) != 0;
  Signals s(frames);
  Floor f;
  state.SetLabel(std::string("floor ") + kModeNames[mode] + (glide ? " vector" : " per-sample"));
  for (auto _ : state)
  {
    if (mode == kExternalRms)
    {
      if (glide)
        f.Run<false, false, true>(s.inputs[0], s.inputs[1], s.inputs[2], s.inputs[3], s.outputs[0], s.outputs[1], frames);
      else
        f.Run<false, false, false>(s.inputs[0], s.inputs[1], s.inputs[2], s.inputs[3], s.outputs[0], s.outputs[1], frames);
    }
    else if (glide)
      f.Run<true, true, true>(s.inputs[0], s.inputs[1], s.inputs[2], s.inputs[3], s.outputs[0], s.outputs[1], frames);
    else
      f.Run<true, true, false>(s.inputs[0], s.inputs[1], s.inputs[2], s.inputs[3], s.outputs[0], s.outputs[1], frames);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(f.gain);
  SetCounters(state, frames);
}

// The floor of Read mode: one multiplication per sample.
void BM_FloorRead(benchmark::State& state)
{
  const int frames = static_cast<int>(state.range(0));
  Signals s(frames);
  const double g = std::exp(-3. * 0.1151292546497);
  state.SetLabel("floor Read");
  for (auto _ : state)
  {
    for (int i = 0; i < frames; ++i)
    {
      s.outputs[0][i] = s.inputs[0][i] * g;
      s.outputs[1][i] = s.inputs[1][i] * g;
    }
    benchmark::ClobberMemory();
  }
  SetCounters(state, frames);
}
} // namespace

BENCHMARK(BM_ProcessAudioBlock)->ArgsProduct({{64, 512, 4096}, {kExternalRms, kInternalPeak, kRead}, {0, 1}});
BENCHMARK(BM_Floor)->ArgsProduct({{64, 512, 4096}, {kExternalRms, kInternalPeak}, {0, 1}});
BENCHMARK(BM_FloorRead)->Arg(64)->Arg(512)->Arg(4096);

BENCHMARK_MAIN();
