// Cost per stereo frame at 48 kHz of the gain engine (ProcessAudioBlock) and of the whole VST3
// process call, beside two floors: the same per-sample arithmetic as one bare loop, and a loop of
// only the engine's loop-carried recurrences. Run by hand; see the README for the command. After
// Google Benchmark's own output a short table gives, per case, the fastest repetition's ns per
// frame and the multiple of real time on one core.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "KalvixLevrider.h"
#include "ScopedFlushDenormals.h"
#include "TwoLanes.h"

namespace
{
using Dsp::TwoLanes;
using namespace Steinberg;
using namespace Steinberg::Vst;

constexpr double kRate = 48000.;

enum Mode
{
  kExternalRms = 0,
  kInternalPeak = 1,
  kRead = 2
};
const char* const kModeNames[] = {"External/RMS", "Internal/Peak", "Read"};
const char* PathName(bool vector)
{
  return vector ? "vector" : "per-sample";
}

// Uniform noise on every channel, a different sequence each, long enough that the processor cannot
// learn the signal's choices: each block takes the next frames of it.
template <class T> struct Signals
{
  static constexpr int kLength = 65536; // a multiple of every block length measured
  std::vector<T> ch[6];
  T* inputs[4];
  T* outputs[2];
  const int frames;
  int offset = 0;

  explicit Signals(int n) : frames(n)
  {
    std::mt19937 gen(42);
    std::uniform_real_distribution<double> dist(-0.5, 0.5);
    for (auto& c : ch)
    {
      c.resize(static_cast<size_t>(kLength));
      for (T& x : c) x = static_cast<T>(dist(gen));
    }
    Point();
  }

  // Moves every channel on to the next block.
  void Next()
  {
    offset = offset + 2 * frames > kLength ? 0 : offset + frames;
    Point();
  }

private:
  void Point()
  {
    for (int c = 0; c < 4; ++c) inputs[c] = ch[c].data() + offset;
    for (int c = 0; c < 2; ++c) outputs[c] = ch[4 + c].data() + offset;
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

std::string CaseName(const char* what, int frames, const std::string& detail)
{
  return std::string(what) + (detail.empty() ? "" : " " + detail) + " " + std::to_string(frames);
}

// The plug-in as a host leaves it after loading (default preset), in the given mode.
std::unique_ptr<KalvixLevrider> MakePlug(Mode mode)
{
  auto plug = std::make_unique<KalvixLevrider>();
  plug->RestorePreset(0);
  auto set = [&](int idx, double v) {
    plug->GetParam(idx)->SetValue(v);
    plug->HandleParamChange(idx, false);
  };
  set(kRefSource, mode == kInternalPeak ? 1. : 0.);
  set(kPeakRms, mode == kInternalPeak ? 1. : 0.);
  set(kAutomation, mode == kRead ? 1. : 0.);
  return plug;
}

// ProcessAudioBlock(inputs, outputs, n) of the plug-in; args: frames, mode, vector path.
void BM_ProcessAudioBlock(benchmark::State& state)
{
  const int frames = static_cast<int>(state.range(0));
  const Mode mode = static_cast<Mode>(state.range(1));
  const bool vectorPath = state.range(2) != 0;
  Dsp::ScopedSse3Override path(vectorPath);
  auto plug = MakePlug(mode);
  Signals<double> s(frames);
  state.SetLabel(CaseName("engine", frames, std::string(kModeNames[mode]) + " " + PathName(vectorPath)));
  for (auto _ : state)
  {
    plug->ProcessAudioBlock(s.inputs, s.outputs, frames);
    benchmark::ClobberMemory();
    s.Next();
  }
  SetCounters(state, frames);
}

// The whole VST3 process call as a host makes it: 32-bit samples on a stereo main bus and an
// active stereo side-chain bus, no parameter changes; External/RMS. args: frames, vector path,
// cold (the caches are filled with other data before each block, as a host's other plug-ins
// would; that filling is not timed).
void BM_Vst3Process(benchmark::State& state)
{
  const int frames = static_cast<int>(state.range(0));
  const bool vectorPath = state.range(1) != 0;
  const bool cold = state.range(2) != 0;
  static std::vector<char> otherData(8 << 20, 1);
  Dsp::ScopedSse3Override path(vectorPath);
  auto plug = MakePlug(kExternalRms);
  auto* component = static_cast<IComponent*>(plug.get());
  auto* processor = static_cast<IAudioProcessor*>(plug.get());
  component->initialize(nullptr);
  component->activateBus(kAudio, kInput, 1, true);
  ProcessSetup setup{kRealtime, kSample32, frames, kRate};
  processor->setupProcessing(setup);
  component->setActive(true);
  processor->setProcessing(true);

  Signals<float> s(frames);
  AudioBusBuffers inputs[2] = {}, outputs[1] = {};
  // The bus buffers point into the signal arrays, which Next() moves on by one block.
  inputs[0].numChannels = 2;
  inputs[0].channelBuffers32 = s.inputs;
  inputs[1].numChannels = 2;
  inputs[1].channelBuffers32 = s.inputs + 2;
  outputs[0].numChannels = 2;
  outputs[0].channelBuffers32 = s.outputs;
  ProcessData data;
  data.processMode = kRealtime;
  data.symbolicSampleSize = kSample32;
  data.numSamples = frames;
  data.numInputs = 2;
  data.numOutputs = 1;
  data.inputs = inputs;
  data.outputs = outputs;

  state.SetLabel(CaseName("VST3 process", frames,
                          std::string("External/RMS ") + PathName(vectorPath) + (cold ? " cold" : "")));
  for (auto _ : state)
  {
    if (cold)
    {
      state.PauseTiming();
      for (size_t i = 0; i < otherData.size(); i += 64) ++otherData[i];
      benchmark::ClobberMemory();
      state.ResumeTiming();
    }
    processor->process(data);
    benchmark::ClobberMemory();
    s.Next();
  }
  SetCounters(state, frames);
  processor->setProcessing(false);
  component->setActive(false);
  component->terminate();
}

// ProcessAudioBlock on 64-bit samples that are themselves denormal (noise scaled by 1e-310), as
// the bindings run it (flush-to-zero and denormals-are-zero on) and without. args: frames, flush,
// vector path.
void BM_DenormalInput(benchmark::State& state)
{
  const int frames = static_cast<int>(state.range(0));
  const bool flush = state.range(1) != 0;
  const bool vectorPath = state.range(2) != 0;
  Dsp::ScopedSse3Override path(vectorPath);
  auto plug = MakePlug(kExternalRms);
  Signals<double> s(frames);
  for (int c = 0; c < 4; ++c)
    for (double& x : s.ch[c]) x *= 1e-310;
  state.SetLabel(CaseName("engine", frames,
                          std::string("denormal input ") + (flush ? "flushed " : "") + PathName(vectorPath)));
  for (auto _ : state)
  {
    if (flush)
    {
      const ScopedFlushDenormals flushDenormals;
      plug->ProcessAudioBlock(s.inputs, s.outputs, frames);
    }
    else
    {
      plug->ProcessAudioBlock(s.inputs, s.outputs, frames);
    }
    benchmark::ClobberMemory();
    s.Next();
  }
  SetCounters(state, frames);
}

// Filter coefficients of the default reference filters (100 Hz and 20 kHz) at 48 kHz.
struct FloorFilters
{
  double hpK[5], lpK[5]; // fb1, fb2, b0, b1, b2

  FloorFilters()
  {
    const double kh = std::tan(M_PI * 100. / kRate), kl = std::tan(M_PI * 20000. / kRate);
    const double hp[5] = {(1. - kh) / (1. + kh), 0., -1. / (1. + kh), 1. / (1. + kh), 0.};
    const double lp[5] = {(1. - kl) / (1. + kl), 0., kl / (1. + kl), kl / (1. + kl), 0.};
    std::copy(hp, hp + 5, hpK);
    std::copy(lp, lp + 5, lpK);
  }
};

// The arithmetic floor: reference filters, detection, gain, histories and output for one block as
// one bare loop, written the plain way (its choices compile to branches).
struct ArithmeticFloor : FloorFilters
{
  double hpCur[5] = {}, lpCur[5] = {};
  double hpW1[2] = {}, hpW2[2] = {}, lpW1[2] = {}, lpW2[2] = {};
  double mainV = 0., refV = 0., smoothV = 0., gain = 1.;
  double mainA, mainR, refA, refR, smA, smR;
  std::vector<double> gainHist = std::vector<double>(4800), levelHist = std::vector<double>(4800);
  int pos = 0;

  ArithmeticFloor()
  {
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

// The recurrence floor: only what carries from one frame to the next, with its true
// dependencies. Both reference filters (their glide on the vector path), both envelopes fed by
// the programme and the filtered reference, the ratio and its smoother; the gain is stored so that
// nothing is dropped. No silence or gate test, no gain range or limits, no histories, no checks.
struct RecurrenceFloor : FloorFilters
{
  TwoLanes hpW1, lpW1;
  TwoLanes followers;
  double smoothV = 0.;
  TwoLanes hpFb1, hpB0, hpB1, lpFb1, lpB0, lpB1;
  const TwoLanes attack = TwoLanes::Splat(std::exp(-1. / (0.5 * 44100.)));
  const TwoLanes release = TwoLanes::Splat(std::exp(-1. / (1.0 * 44100.)));
  const TwoLanes attackRest = TwoLanes::Splat(1.) - attack, releaseRest = TwoLanes::Splat(1.) - release;
  const double smooth = std::exp(-1. / (0.5 * 44100.)), smoothRest = 1. - smooth;

  template <bool Glide>
  static TwoLanes Stage(TwoLanes x, TwoLanes fb1, TwoLanes b0, TwoLanes b1, TwoLanes& w1)
  {
    const TwoLanes w = Glide ? (fb1 * w1 + (x + TwoLanes::Splat(1e-18))) + TwoLanes::Splat(1e-25)
                             : (x + fb1 * w1) + TwoLanes::Splat(1e-25);
    const TwoLanes y = b0 * w + b1 * w1;
    w1 = w;
    return y;
  }

  template <bool Glide> void Run(const double* in0, const double* sc0, const double* sc1, double* out, int n)
  {
    const TwoLanes hpStep[3] = {TwoLanes::Splat(hpK[0] / n), TwoLanes::Splat(hpK[2] / n), TwoLanes::Splat(hpK[3] / n)};
    const TwoLanes lpStep[3] = {TwoLanes::Splat(lpK[0] / n), TwoLanes::Splat(lpK[2] / n), TwoLanes::Splat(lpK[3] / n)};
    if (Glide)
    {
      hpFb1 = hpB0 = hpB1 = lpFb1 = lpB0 = lpB1 = TwoLanes();
    }
    else
    {
      hpFb1 = TwoLanes::Splat(hpK[0]), hpB0 = TwoLanes::Splat(hpK[2]), hpB1 = TwoLanes::Splat(hpK[3]);
      lpFb1 = TwoLanes::Splat(lpK[0]), lpB0 = TwoLanes::Splat(lpK[2]), lpB1 = TwoLanes::Splat(lpK[3]);
    }
    TwoLanes hp = hpW1, lp = lpW1, v = followers;
    double sv = smoothV;
    for (int i = 0; i < n; ++i)
    {
      if (Glide && hpFb1.Lo() != hpK[0]) hpFb1 = hpFb1 + hpStep[0], hpB0 = hpB0 + hpStep[1], hpB1 = hpB1 + hpStep[2];
      if (Glide && lpFb1.Lo() != lpK[0]) lpFb1 = lpFb1 + lpStep[0], lpB0 = lpB0 + lpStep[1], lpB1 = lpB1 + lpStep[2];
      TwoLanes ref = TwoLanes::Load(&sc0[i], &sc1[i]);
      ref = Stage<Glide>(ref, hpFb1, hpB0, hpB1, hp);
      ref = Stage<Glide>(ref, lpFb1, lpB0, lpB1, lp);
      const TwoLanes in = TwoLanes::Los(TwoLanes::Splat(in0[i]), ref).Abs();
      v = TwoLanes::Select(in > v, attackRest * in + attack * v, releaseRest * in + release * v);
      const double ratio = v.Hi() / v.Lo();
      sv = smoothRest * std::fabs(ratio) + smooth * sv;
      out[i] = sv;
    }
    hpW1 = hp, lpW1 = lp, followers = v, smoothV = sv;
  }
};

// args: frames, mode (0 External/RMS, 1 Internal/Peak), vector-path arithmetic.
void BM_ArithmeticFloor(benchmark::State& state)
{
  const int frames = static_cast<int>(state.range(0));
  const Mode mode = static_cast<Mode>(state.range(1));
  const bool glide = state.range(2) != 0;
  Signals<double> s(frames);
  ArithmeticFloor f;
  state.SetLabel(CaseName("arithmetic floor", frames, std::string(kModeNames[mode]) + " " + PathName(glide)));
  auto run = [&](auto internal, auto peak, auto glideArith) {
    f.Run<decltype(internal)::value, decltype(peak)::value, decltype(glideArith)::value>(
      s.inputs[0], s.inputs[1], s.inputs[2], s.inputs[3], s.outputs[0], s.outputs[1], frames);
  };
  using T = std::true_type;
  using F = std::false_type;
  for (auto _ : state)
  {
    if (mode == kExternalRms)
      glide ? run(F(), F(), T()) : run(F(), F(), F());
    else
      glide ? run(T(), T(), T()) : run(T(), T(), F());
    benchmark::ClobberMemory();
    s.Next();
  }
  benchmark::DoNotOptimize(f.gain);
  SetCounters(state, frames);
}

// args: frames, vector-path arithmetic.
void BM_RecurrenceFloor(benchmark::State& state)
{
  const int frames = static_cast<int>(state.range(0));
  const bool glide = state.range(1) != 0;
  Signals<double> s(frames);
  RecurrenceFloor f;
  state.SetLabel(CaseName("recurrence floor", frames, PathName(glide)));
  for (auto _ : state)
  {
    if (glide)
      f.Run<true>(s.inputs[0], s.inputs[2], s.inputs[3], s.outputs[0], frames);
    else
      f.Run<false>(s.inputs[0], s.inputs[2], s.inputs[3], s.outputs[0], frames);
    benchmark::ClobberMemory();
    s.Next();
  }
  SetCounters(state, frames);
}

// The floor of Read mode: one multiplication per sample.
void BM_ReadFloor(benchmark::State& state)
{
  const int frames = static_cast<int>(state.range(0));
  Signals<double> s(frames);
  const double g = std::exp(-3. * 0.1151292546497);
  state.SetLabel(CaseName("Read floor", frames, ""));
  for (auto _ : state)
  {
    for (int i = 0; i < frames; ++i)
    {
      s.outputs[0][i] = s.inputs[0][i] * g;
      s.outputs[1][i] = s.inputs[1][i] * g;
    }
    benchmark::ClobberMemory();
    s.Next();
  }
  SetCounters(state, frames);
}

// With repetitions the fastest one is the figure least disturbed by other work on the machine.
double Fastest(const std::vector<double>& v)
{
  return v.empty() ? 0. : *std::min_element(v.begin(), v.end());
}

// Google Benchmark's console output, then one line per case: the fastest repetition's ns per
// frame (the run itself without repetitions) and the multiple of real time at 48 kHz.
class TableReporter : public benchmark::ConsoleReporter
{
public:
  TableReporter() : ConsoleReporter(OO_None) {}

  void ReportRuns(const std::vector<Run>& runs) override
  {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
    {
      const bool plain = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      const bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
      const auto counter = run.counters.find("ns/frame");
      if ((plain || fastest) && counter != run.counters.end())
        mRows[{run.family_index, run.per_family_instance_index}] = {run.report_label,
                                                                     static_cast<double>(counter->second)};
    }
  }

  // In the order the cases are declared, whatever order they ran in.
  void PrintTable() const
  {
    if (mRows.empty()) return;
    std::printf("\n%-44s %10s %12s\n", "case (frames per block)", "ns/frame", "x realtime");
    for (const auto& row : mRows)
      std::printf("%-44s %10.2f %12.0f\n", row.second.first.c_str(), row.second.second,
                  1e9 / (row.second.second * kRate));
  }

private:
  std::map<std::pair<int64_t, int64_t>, std::pair<std::string, double>> mRows;
};
} // namespace

BENCHMARK(BM_ProcessAudioBlock)
  ->ArgsProduct({{64, 512, 1024, 4096}, {kExternalRms, kInternalPeak, kRead}, {0, 1}})
  ->ComputeStatistics("min", Fastest);
BENCHMARK(BM_Vst3Process)->ArgsProduct({{1024}, {0, 1}, {0, 1}})->ComputeStatistics("min", Fastest);
BENCHMARK(BM_DenormalInput)->ArgsProduct({{1024}, {0, 1}, {0, 1}})->ComputeStatistics("min", Fastest);
BENCHMARK(BM_RecurrenceFloor)->ArgsProduct({{512, 1024, 4096}, {0, 1}})->ComputeStatistics("min", Fastest);
BENCHMARK(BM_ArithmeticFloor)
  ->ArgsProduct({{512, 4096}, {kExternalRms, kInternalPeak}, {0, 1}})
  ->ComputeStatistics("min", Fastest);
BENCHMARK(BM_ReadFloor)->Arg(512)->Arg(4096)->ComputeStatistics("min", Fastest);

int main(int argc, char** argv)
{
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintTable();
  benchmark::Shutdown();
  return 0;
}
