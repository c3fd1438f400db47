// Processing as hosts drive it: block sizes, sample sizes, flushes, untouched inputs,
// missing and inactive buses, bypass.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "PluginHost.h"
#include "TestSignals.h"
#include "pluginterfaces/vst/vstspeaker.h"

using namespace TestHost;

namespace
{
constexpr ParamID kBypass = 0x62706173; // 'bpas'

template <class T> bool AllFinite(const Block<T>& block)
{
  for (const auto& channel : block.out)
    for (T s : channel)
      if (!std::isfinite(static_cast<double>(s))) return false;
  return true;
}

class ProcessTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(plug.Ok());
    ASSERT_EQ(plug.component->activateBus(kAudio, kInput, 1, true), kResultOk);
  }
  HostApplication host;
  Instance plug{&host};
};
} // namespace

TEST_F(ProcessTest, VariableBlockSizesUpTo8192)
{
  ASSERT_EQ(plug.Prepare(44100., 8192), kResultOk);
  std::mt19937 rng(1234);
  std::uniform_int_distribution<int32> size(1, 8192);
  for (int i = 0; i < 40; ++i)
  {
    const int32 n = i == 0 ? 8192 : size(rng);
    Block<float> block(n, 2, 2, 2);
    Fill(block);
    ASSERT_EQ(ProcessBlock(plug.processor, block), kResultOk) << n;
    ASSERT_TRUE(AllFinite(block)) << n;
  }
}

TEST_F(ProcessTest, BlocksLargerThanTheSetUpMaximumSoundLikeOneBlock)
{
  // One host sends 4096 frames after announcing 256; another announces 4096. The binding runs
  // the first in parts, but the block is still one block: the filters glide across all of it.
  Instance other(&host);
  ASSERT_EQ(other.component->activateBus(kAudio, kInput, 1, true), kResultOk);
  ASSERT_EQ(plug.Prepare(44100., 256), kResultOk);
  ASSERT_EQ(other.Prepare(44100., 4096), kResultOk);

  for (int32 offset = 0; offset < 3 * 4096; offset += 4096)
  {
    Block<double> parts(4096, 2, 2, 2), whole(4096, 2, 2, 2);
    Fill(parts, offset);
    Fill(whole, offset);
    ASSERT_EQ(ProcessBlock(plug.processor, parts), kResultOk);
    ASSERT_EQ(ProcessBlock(other.processor, whole), kResultOk);
    ASSERT_EQ(parts.out, whole.out) << "block at " << offset;
  }
}

TEST_F(ProcessTest, SixtyFourAndThirtyTwoBitSamplesAgree)
{
  Instance other(&host);
  ASSERT_EQ(other.component->activateBus(kAudio, kInput, 1, true), kResultOk);
  ASSERT_EQ(plug.Prepare(48000., 1024, kSample32), kResultOk);
  ASSERT_EQ(other.Prepare(48000., 1024, kSample64), kResultOk);
  for (int32 offset = 0; offset < 8 * 1024; offset += 1024)
  {
    Block<float> b32(1024, 2, 2, 2);
    Block<double> b64(1024, 2, 2, 2);
    Fill(b32, offset);
    Fill(b64, offset);
    // Feed both the same (float-representable) samples.
    for (size_t c = 0; c < 2; ++c)
      for (size_t i = 0; i < 1024; ++i)
      {
        b64.mainIn[c][i] = b32.mainIn[c][i];
        b64.sideIn[c][i] = b32.sideIn[c][i];
      }
    ASSERT_EQ(ProcessBlock(plug.processor, b32), kResultOk);
    ASSERT_EQ(ProcessBlock(other.processor, b64), kResultOk);
    for (size_t c = 0; c < 2; ++c)
      for (size_t i = 0; i < 1024; ++i) ASSERT_NEAR(b32.out[c][i], b64.out[c][i], 1e-5);
  }
}

TEST_F(ProcessTest, HostInputBuffersAreLeftUntouched)
{
  for (int32 sampleSize : {kSample32, kSample64})
  {
    SCOPED_TRACE(sampleSize);
    ASSERT_EQ(plug.Prepare(44100., 512, sampleSize), kResultOk);
    if (sampleSize == kSample32)
    {
      Block<float> block(512, 2, 2, 2);
      Fill(block);
      const auto main = block.mainIn, side = block.sideIn;
      ASSERT_EQ(ProcessBlock(plug.processor, block), kResultOk);
      EXPECT_EQ(block.mainIn, main);
      EXPECT_EQ(block.sideIn, side);
    }
    else
    {
      Block<double> block(512, 2, 2, 2);
      Fill(block);
      const auto main = block.mainIn, side = block.sideIn;
      ASSERT_EQ(ProcessBlock(plug.processor, block), kResultOk);
      EXPECT_EQ(block.mainIn, main);
      EXPECT_EQ(block.sideIn, side);
    }
    plug.Unprepare();
  }
}

TEST_F(ProcessTest, FlushesWithoutAudio)
{
  ASSERT_EQ(plug.Prepare(44100., 512), kResultOk);
  ParameterChanges changes;
  changes.Add(5, 0.75); // "Gain/Level"
  EXPECT_EQ(Flush(plug.processor, &changes), kResultOk);
  EXPECT_NEAR(plug.Get(5), 0.75, 1e-9); // changes in a flush still count
  EXPECT_EQ(Flush(plug.processor, nullptr, kSample64), kResultOk);

  // Zero frames with buses that have no channels, and with null channel arrays.
  Block<float> empty(0, 0, 0, 0);
  EXPECT_EQ(ProcessBlock(plug.processor, empty), kResultOk);
  Block<float> zeroFrames(0, 2, 2, 2);
  EXPECT_EQ(ProcessBlock(plug.processor, zeroFrames), kResultOk);
}

TEST_F(ProcessTest, MissingBuffersReadAsSilenceAndNothingIsWrittenOutsideTheHostsBuffers)
{
  ASSERT_EQ(plug.Prepare(44100., 256), kResultOk);
  // Frames but no channels anywhere.
  Block<float> none(256, 0, 0, 0);
  EXPECT_EQ(ProcessBlock(plug.processor, none), kResultOk);
  // Output only.
  Block<float> outOnly(256, 0, 0, 2);
  EXPECT_EQ(ProcessBlock(plug.processor, outOnly), kResultOk);
  EXPECT_TRUE(AllFinite(outOnly));
  // Null bus arrays with frames.
  ProcessData data;
  data.symbolicSampleSize = kSample32;
  data.numSamples = 256;
  EXPECT_EQ(plug.processor->process(data), kResultOk);
}

TEST_F(ProcessTest, InactiveSidechainIsSilenceWhateverTheHostPasses)
{
  Instance silent(&host);
  ASSERT_TRUE(silent.Ok());
  ASSERT_EQ(plug.component->activateBus(kAudio, kInput, 1, false), kResultOk);
  ASSERT_EQ(plug.Prepare(44100., 512), kResultOk);
  ASSERT_EQ(silent.Prepare(44100., 512), kResultOk);
  for (int i = 0; i < 20; ++i)
  {
    Block<float> withJunk(512, 2, 2, 2);
    Fill(withJunk, i * 512);
    Block<float> withSilence = withJunk;
    for (auto& channel : withSilence.sideIn) std::fill(channel.begin(), channel.end(), 0.f);
    ASSERT_EQ(ProcessBlock(plug.processor, withJunk), kResultOk);
    ASSERT_EQ(ProcessBlock(silent.processor, withSilence), kResultOk);
    ASSERT_EQ(withJunk.out, withSilence.out) << "block " << i;
  }
}

TEST_F(ProcessTest, MonoMainBus)
{
  SpeakerArrangement ins[2] = {SpeakerArr::kMono, SpeakerArr::kStereo};
  SpeakerArrangement outs[1] = {SpeakerArr::kMono};
  ASSERT_EQ(plug.processor->setBusArrangements(ins, 2, outs, 1), kResultTrue);
  ASSERT_EQ(plug.Prepare(44100., 512), kResultOk);
  for (int i = 0; i < 10; ++i)
  {
    Block<float> block(512, 1, 2, 1);
    Fill(block, i * 512);
    ASSERT_EQ(ProcessBlock(plug.processor, block), kResultOk);
    ASSERT_TRUE(AllFinite(block));
  }
}

// Each output channel whose block came out exactly zero is flagged silent, and no other,
// whatever flags the host handed in.
template <class T> void CheckSilenceFlags(Instance& plug, int32 sampleSize)
{
  ASSERT_EQ(plug.Prepare(44100., 128, sampleSize), kResultOk);
  struct Case
  {
    const char* what;
    double bypass;
    double automation; // normalised: 0 Ignore, 0.5 Read
    bool silentLeft, silentRight;
    uint64 expected;
  };
  const Case cases[] = {
    {"processed, audible", 0., 0., false, false, 0},
    {"processed, silent programme", 0., 0., true, true, 3},
    {"processed, right silent", 0., 0., false, true, 2},
    {"Read mode, silent programme", 0., 0.5, true, true, 3},
    {"Read mode, left silent", 0., 0.5, true, false, 1},
    {"bypassed, silent programme", 1., 0., true, true, 3},
    {"bypassed, right silent", 1., 0., false, true, 2},
    {"bypassed, audible", 1., 0., false, false, 0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    ParameterChanges changes;
    changes.Add(kBypass, c.bypass);
    changes.Add(13, c.automation);
    Block<T> block(128, 2, 2, 2);
    Fill(block);
    if (c.silentLeft) std::fill(block.mainIn[0].begin(), block.mainIn[0].end(), T(0));
    if (c.silentRight) std::fill(block.mainIn[1].begin(), block.mainIn[1].end(), T(0));
    uint64 flags = 0;
    ASSERT_EQ(ProcessBlock(plug.processor, block, &changes, ~uint64(0), &flags), kResultOk);
    EXPECT_EQ(flags, c.expected);
  }
}

TEST_F(ProcessTest, SilentOutputChannelsAreFlagged32)
{
  CheckSilenceFlags<float>(plug, kSample32);
}

TEST_F(ProcessTest, SilentOutputChannelsAreFlagged64)
{
  CheckSilenceFlags<double>(plug, kSample64);
}

TEST_F(ProcessTest, BypassPassesTheProgrammeThroughAndSetupClearsIt)
{
  ASSERT_EQ(plug.Prepare(44100., 256), kResultOk);
  ParameterChanges on;
  on.Add(kBypass, 1.);
  for (bool is64 : {false, true})
  {
    if (is64)
    {
      Block<double> block(256, 2, 2, 2);
      Fill(block);
      ASSERT_EQ(ProcessBlock(plug.processor, block, &on), kResultOk);
      EXPECT_EQ(block.out, block.mainIn);
    }
    else
    {
      Block<float> block(256, 2, 2, 2);
      Fill(block);
      ASSERT_EQ(ProcessBlock(plug.processor, block, &on), kResultOk);
      EXPECT_EQ(block.out, block.mainIn);
    }
  }
  EXPECT_EQ(plug.Get(kBypass), 1.);

  // In place, as hosts that share input and output buffers do.
  Block<float> block(256, 2, 2, 2);
  Fill(block);
  const auto expected = block.mainIn;
  std::vector<float*> io = {block.mainIn[0].data(), block.mainIn[1].data()};
  AudioBusBuffers ins[1] = {}, outs[1] = {};
  ins[0].numChannels = outs[0].numChannels = 2;
  ins[0].channelBuffers32 = outs[0].channelBuffers32 = io.data();
  ProcessData data;
  data.symbolicSampleSize = kSample32;
  data.numSamples = 256;
  data.numInputs = data.numOutputs = 1;
  data.inputs = ins;
  data.outputs = outs;
  ASSERT_EQ(plug.processor->process(data), kResultOk);
  EXPECT_EQ(block.mainIn, expected);

  plug.Unprepare();
  ASSERT_EQ(plug.Prepare(44100., 256), kResultOk);
  EXPECT_EQ(plug.Get(kBypass), 0.);

  ParameterChanges off;
  off.Add(kBypass, 0.4);
  on.Clear();
  on.Add(kBypass, 0.6);
  ASSERT_EQ(Flush(plug.processor, &on), kResultOk);
  EXPECT_EQ(plug.Get(kBypass), 1.);
  ASSERT_EQ(Flush(plug.processor, &off), kResultOk);
  EXPECT_EQ(plug.Get(kBypass), 0.);
}

TEST_F(ProcessTest, ProcessBeforeSetupGivesSilence)
{
  Block<float> block(64, 2, 2, 2);
  Fill(block);
  for (auto& channel : block.out) std::fill(channel.begin(), channel.end(), 9.f);
  ASSERT_EQ(ProcessBlock(plug.processor, block), kResultOk);
  for (const auto& channel : block.out)
    for (float s : channel) ASSERT_EQ(s, 0.f);
}

TEST_F(ProcessTest, UnsupportedSampleSizeInAProcessCallIsRefused)
{
  ASSERT_EQ(plug.Prepare(44100., 64), kResultOk);
  Block<float> block(64, 2, 2, 2);
  std::vector<float*> p = {block.mainIn[0].data(), block.mainIn[1].data()};
  AudioBusBuffers bus[1] = {};
  bus[0].numChannels = 2;
  bus[0].channelBuffers32 = p.data();
  ProcessData data;
  data.symbolicSampleSize = 7;
  data.numSamples = 64;
  data.numInputs = data.numOutputs = 1;
  data.inputs = data.outputs = bus;
  EXPECT_EQ(plug.processor->process(data), kResultFalse);
}
