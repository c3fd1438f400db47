// New instances of the three formats, given the same settings and the same audio, give the same
// output to the bit and end with the same parameter values: at a table of settings and rates, and
// with host blocks of any length (longer than any binding's own buffers, single frames, odd sizes).
// The VST3 bundle gets the reference on both side-chain channels, the AAX and RTAS modules on
// their one side-chain channel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "AaxTestHost.h"
#include "ChannelComparison.h"
#include "HostSignals.h"
#include "HostStateChunk.h"
#include "PluginHost.h"
#include "RtasHost.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace
{
using ChannelComparison::Channels;
using Steinberg::int32;
using Steinberg::Vst::ParamID;

struct Setting
{
  int param;
  double normalized;
};

struct FormatCase
{
  const char* name;
  double sampleRate;
  std::vector<int> blockSizes; // repeated until the case's length is reached
  std::vector<Setting> settings;      // before the first block
  std::vector<Setting> laterSettings; // before the third block
  double referenceScale;              // of the side-chain signal
  int vst3MaxBlock;                   // 0: the longest block
};

constexpr int kFrames = 48000;

// The programme on two channels and the reference for frames [offset, offset + n).
struct Audio
{
  Channels programme;
  std::vector<float> reference;

  Audio(int offset, int n, double referenceScale)
    : programme(2, std::vector<float>(static_cast<size_t>(n))), reference(static_cast<size_t>(n))
  {
    for (int i = 0; i < n; ++i)
    {
      const double t = static_cast<double>(offset + i);
      const size_t s = static_cast<size_t>(i);
      programme[0][s] = static_cast<float>(HostSignals::Sample(HostSignals::kProgrammeLeft, t));
      programme[1][s] = static_cast<float>(HostSignals::Sample(HostSignals::kProgrammeRight, t));
      reference[s] = static_cast<float>(referenceScale * HostSignals::Sample(HostSignals::kReferenceLeft, t));
    }
  }
};

// What a render leaves: both output channels, and the twenty values after it.
struct Render
{
  Channels out = Channels(2);
  std::vector<double> values;

  void Append(const Channels& block)
  {
    for (size_t c = 0; c < 2; ++c) out[c].insert(out[c].end(), block[c].begin(), block[c].end());
  }
};

// Calls f(blockIndex, offset, n) for each block of the case.
template <class F> void ForEachBlock(const FormatCase& c, F&& f)
{
  int done = 0;
  for (size_t b = 0; done < kFrames; ++b)
  {
    const int n = std::min(c.blockSizes[b % c.blockSizes.size()], kFrames - done);
    f(b, done, n);
    done += n;
  }
}

const std::vector<Setting>* SettingsBefore(const FormatCase& c, size_t blockIndex)
{
  if (blockIndex == 0) return &c.settings;
  if (blockIndex == 2) return &c.laterSettings;
  return nullptr;
}

std::vector<double> ValuesOf(const std::vector<unsigned char>& bytes, size_t at)
{
  std::vector<double> values;
  for (; at + sizeof(double) <= bytes.size() && values.size() < 20; at += sizeof(double))
  {
    double v;
    std::memcpy(&v, bytes.data() + at, sizeof v);
    values.push_back(v);
  }
  return values;
}

bool RenderVst3(const FormatCase& c, Render& r)
{
  using namespace TestHost;
  HostApplication host;
  Instance plug(&host);
  if (!plug.Ok() || plug.component->activateBus(Steinberg::Vst::kAudio, Steinberg::Vst::kInput, 1, true) != kResultOk)
    return false;
  const int maxBlock = c.vst3MaxBlock > 0 ? c.vst3MaxBlock : *std::max_element(c.blockSizes.begin(), c.blockSizes.end());
  if (plug.Prepare(c.sampleRate, maxBlock) != kResultOk) return false;
  bool ok = true;
  ForEachBlock(c, [&](size_t b, int offset, int n) {
    Block<float> block(n, 2, 2, 2);
    const Audio audio(offset, n, c.referenceScale);
    block.mainIn = audio.programme;
    block.sideIn = {audio.reference, audio.reference};
    ParameterChanges changes;
    if (const auto* settings = SettingsBefore(c, b))
      for (const Setting& s : *settings) changes.Add(static_cast<ParamID>(s.param), s.normalized);
    ok = ok && ProcessBlock(plug.processor, block, &changes) == kResultOk;
    r.Append(block.out);
  });
  r.values = ValuesOf(plug.SaveState(), 0);
  plug.Unprepare();
  return ok;
}

bool RenderAax(const FormatCase& c, Render& r)
{
  AaxHost::Instance plug(1, c.sampleRate);
  if (!plug.Ok()) return false;
  bool ok = true;
  ForEachBlock(c, [&](size_t b, int offset, int n) {
    if (const auto* settings = SettingsBefore(c, b))
      for (const Setting& s : *settings)
        ok = ok && plug.Update(std::to_string(s.param + 1).c_str(), s.normalized) == AAX_SUCCESS;
    const Audio audio(offset, n, c.referenceScale);
    Channels out(2, std::vector<float>(static_cast<size_t>(n)));
    plug.Render(audio.programme, &audio.reference, out, n);
    r.Append(out);
  });
  r.values = ValuesOf(plug.SaveChunk(), HostStateChunk::kDataOffset);
  return ok;
}

// RTAS controls take plain values (a position for stepped ones, which is the value here): the
// VST3 controller converts the normalised setting as the plug-in's parameter does. A continuous
// control holds its number to its own resolution, exact only at the ends of its range, so the
// settings below move continuous parameters to their ends only.
bool RenderRtas(CEffectGroup* group, const FormatCase& c, Render& r)
{
  TestHost::HostApplication host;
  TestHost::Instance converter(&host);
  RtasTestHost::Instance plug(group->EffectType(1), c.sampleRate);
  if (!plug.Ok() || !converter.Ok()) return false;
  bool ok = true;
  ForEachBlock(c, [&](size_t b, int offset, int n) {
    if (const auto* settings = SettingsBefore(c, b))
      for (const Setting& s : *settings)
      {
        const double plain = converter.controller->normalizedParamToPlain(static_cast<ParamID>(s.param), s.normalized);
        ok = ok && plug.SetControl(s.param + 2, plain) == kRtasNoError;
      }
    Audio audio(offset, n, c.referenceScale);
    Channels out(2, std::vector<float>(static_cast<size_t>(n)));
    RtasTestHost::Render(plug.realTime, audio.programme, out, audio.reference.data(), 0, n);
    r.Append(out);
  });
  r.values = plug.Values();
  return ok;
}

class FormatComparisonTest : public RtasTestHost::OpenModuleTest, public ::testing::WithParamInterface<FormatCase>
{
protected:
  void ExpectTheSameInEveryFormat()
  {
    const FormatCase& c = GetParam();
    Render vst3, aax, rtas;
    ASSERT_TRUE(RenderVst3(c, vst3));
    ASSERT_TRUE(RenderAax(c, aax));
    ASSERT_TRUE(RenderRtas(group, c, rtas));
    ASSERT_EQ(vst3.values.size(), 20u);
    EXPECT_EQ(aax.values, vst3.values);
    EXPECT_EQ(rtas.values, vst3.values);
    EXPECT_EQ(ChannelComparison::FirstDifference(aax.out, vst3.out), "") << "AAX against VST3";
    EXPECT_EQ(ChannelComparison::FirstDifference(rtas.out, vst3.out), "") << "RTAS against VST3";
  }
};

class NewInstanceTest : public FormatComparisonTest
{
};

TEST_P(NewInstanceTest, SoundsTheSameInEveryFormat)
{
  ExpectTheSameInEveryFormat();
}

// Parameters: 0 source, 1/2 ref. attack/release, 3/4 HPF/LPF, 5 level, 6/7 main attack/release,
// 8/9 max/min gain, 10 gain range, 11 reverse, 12 peak, 17 classic, 19 gate.
INSTANTIATE_TEST_SUITE_P(
  Settings, NewInstanceTest,
  ::testing::Values(
    FormatCase{"defaults", 48000., {512}, {}, {}, 1., 0},
    FormatCase{"full_gain_range_against_a_quiet_reference", 48000., {512}, {{10, 1.}}, {}, 0.02, 0},
    FormatCase{"internal_reference_peak", 44100., {441}, {{0, 1.}, {12, 1.}}, {}, 1., 0},
    FormatCase{"classic", 96000., {960}, {{17, 1.}}, {}, 0.1, 0},
    FormatCase{"reverse_and_narrow_limits", 48000., {256}, {{11, 1.}, {8, 0.5}, {9, 0.75}}, {}, 0.1, 0},
    FormatCase{"filters_and_times_moved", 48000., {512}, {{3, 1.}, {4, 0.}, {1, 0.}, {2, 1.}, {6, 1.}, {7, 0.}},
               {{3, 0.}}, 0.5, 0},
    FormatCase{"level_and_gate", 44100., {300}, {{0, 1.}, {5, 0.}, {19, 0.}}, {}, 1., 0},
    FormatCase{"low_rate", 11025., {128}, {}, {{4, 0.}}, 0.1, 0}),
  [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

class LongBlockTest : public FormatComparisonTest
{
};

TEST_P(LongBlockTest, TheBlockSoundsTheSameHoweverTheBindingSplitsIt)
{
  ExpectTheSameInEveryFormat();
}

// AAX renders in parts of 4096 frames, RTAS of 1024, VST3 of the maximum the host set up.
INSTANTIATE_TEST_SUITE_P(
  Blocks, LongBlockTest,
  ::testing::Values(FormatCase{"blocks_of_8192", 48000., {8192}, {}, {{3, 1.}}, 0.3, 0},
                    FormatCase{"blocks_of_5000", 44100., {5000}, {{4, 0.}}, {{3, 1.}}, 0.3, 0},
                    FormatCase{"blocks_of_8192_over_a_smaller_set_up_maximum", 48000., {8192}, {}, {{3, 1.}}, 0.3, 1000},
                    FormatCase{"odd_and_single_frames", 48000., {1, 4097, 3, 777, 1, 12289}, {}, {{3, 1.}}, 0.3, 0}),
  [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

#if defined(__SSE__)
// Denormal samples (64-bit where the format takes them) through each format's process call: the
// output is finite and the host's floating-point control is as it was before the call.
class FloatingPointControlTest : public RtasTestHost::OpenModuleTest
{
protected:
  static constexpr int kBlock = 1024;
  static constexpr unsigned kHostControl = 0x1F80; // the default: no flush, round to nearest

  static bool AllFinite(const Channels& channels)
  {
    for (const auto& c : channels)
      for (float x : c)
        if (!std::isfinite(x)) return false;
    return true;
  }
};

TEST_F(FloatingPointControlTest, EachFormatsProcessCallLeavesTheHostsControlAsItFoundIt)
{
  const unsigned saved = _mm_getcsr();
  Channels denormalFloats(3, std::vector<float>(kBlock, 1e-41f));

  {
    using namespace TestHost;
    HostApplication host;
    Instance plug(&host);
    ASSERT_TRUE(plug.Ok());
    ASSERT_EQ(plug.component->activateBus(Steinberg::Vst::kAudio, Steinberg::Vst::kInput, 1, true), kResultOk);
    ASSERT_EQ(plug.Prepare(48000., kBlock, Steinberg::Vst::kSample64), kResultOk);
    Block<double> block(kBlock, 2, 2, 2);
    for (auto* channels : {&block.mainIn, &block.sideIn})
      for (auto& c : *channels) std::fill(c.begin(), c.end(), 1e-310);
    for (int i = 0; i < 3; ++i)
    {
      _mm_setcsr(kHostControl);
      ASSERT_EQ(ProcessBlock(plug.processor, block), kResultOk);
      EXPECT_EQ(_mm_getcsr(), kHostControl) << "VST3";
      for (const auto& c : block.out)
        for (double x : c) ASSERT_TRUE(std::isfinite(x)) << "VST3";
    }
    plug.Unprepare();
  }
  {
    AaxHost::Instance plug(1, 48000.);
    ASSERT_TRUE(plug.Ok());
    Channels out(2, std::vector<float>(kBlock));
    _mm_setcsr(kHostControl);
    plug.Render({denormalFloats[0], denormalFloats[1]}, &denormalFloats[2], out, kBlock);
    EXPECT_EQ(_mm_getcsr(), kHostControl) << "AAX";
    EXPECT_TRUE(AllFinite(out)) << "AAX";
  }
  {
    RtasTestHost::Instance plug(group->EffectType(1), 48000.);
    ASSERT_TRUE(plug.Ok());
    Channels in = {denormalFloats[0], denormalFloats[1]}, out(2, std::vector<float>(kBlock));
    _mm_setcsr(kHostControl);
    RtasTestHost::Render(plug.realTime, in, out, denormalFloats[2].data(), 0, kBlock);
    EXPECT_EQ(_mm_getcsr(), kHostControl) << "RTAS";
    EXPECT_TRUE(AllFinite(out)) << "RTAS";
  }
  _mm_setcsr(saved);
}
#endif
} // namespace
