// Audio through the module: mono and stereo instances with and without the side-chain give
// exactly what the plug-in gives for the same channel slots; bypass; long blocks; the sample
// rate and reset of the effect's initialisation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "CreatePluginInstance.h"
#include "HostSignals.h"
#include "RtasHost.h"
#include "TestAccess.h"

using namespace RtasTestHost;

namespace
{
using RtasProcessTest = OpenModuleTest;

// The plug-in in this process, fed the slots the RTAS binding promises: programme left, right
// (silence for mono), the side-chain (silence when unconnected).
class Reference
{
public:
  explicit Reference(double sampleRate) : mPlug(CreatePluginInstance())
  {
    // As the binding initialises it: the defaults applied, then the host's rate.
    mPlug->RestorePreset(0);
    KalvixLevriderTestAccess(*mPlug).SetSampleRate(sampleRate);
    mPlug->ResetProcessing();
  }

  void Process(const Channels& in, const float* sideChain, Channels& out, int offset, int nFrames)
  {
    std::vector<double> slots[5];
    for (auto& slot : slots) slot.assign(static_cast<size_t>(nFrames), 0.);
    for (int i = 0; i < nFrames; ++i)
    {
      const size_t at = static_cast<size_t>(offset + i);
      for (size_t c = 0; c < in.size() && c < 2; ++c) slots[c][static_cast<size_t>(i)] = in[c][at];
      if (sideChain) slots[2][static_cast<size_t>(i)] = sideChain[at];
    }
    double* inputs[3] = {slots[0].data(), slots[1].data(), slots[2].data()};
    double* outputs[2] = {slots[3].data(), slots[4].data()};
    mPlug->ProcessAudioBlock(inputs, outputs, nFrames);
    for (size_t c = 0; c < out.size(); ++c)
      for (int i = 0; i < nFrames; ++i)
        out[c][static_cast<size_t>(offset + i)] = static_cast<float>(slots[3 + c][static_cast<size_t>(i)]);
  }

private:
  std::unique_ptr<KalvixLevrider> mPlug;
};
} // namespace

TEST_F(RtasProcessTest, MonoAndStereoWithAndWithoutTheSideChainMatchThePlugIn)
{
  struct Case
  {
    int type;
    bool sideChain;
  };
  for (const Case& c : {Case{0, true}, Case{0, false}, Case{1, true}, Case{1, false}})
  {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << " side-chain " << c.sideChain);
    constexpr int kFrames = 12 * 512; // past the first reports at 48 kHz
    Instance plug(group->EffectType(c.type), 48000.);
    ASSERT_TRUE(plug.Ok());
    Reference reference(48000.);
    const int nChannels = c.type + 1;

    Channels in = MakeChannels(nChannels, kFrames);
    std::vector<float> side(static_cast<size_t>(kFrames));
    FillProgramme(in);
    FillSignal(side, HostSignals::kReferenceLeft);
    const float* sideChain = c.sideChain ? side.data() : nullptr;
    Channels out = MakeChannels(nChannels, kFrames), expected = MakeChannels(nChannels, kFrames);
    for (int offset = 0; offset < kFrames; offset += 512)
    {
      Render(plug.realTime, in, out, sideChain, offset, 512);
      reference.Process(in, sideChain, expected, offset, 512);
    }
    EXPECT_EQ(out, expected);
    EXPECT_NE(out, in); // the gain did move
  }
}

TEST_F(RtasProcessTest, ALongBlockSoundsLikeOneBlockOfThePlugIn)
{
  // The binding runs a block longer than its buffers in parts; the plug-in still hears one block
  // (its filters glide across the host's block, not the part).
  for (int nFrames : {5000, 2048, 1025})
  {
    SCOPED_TRACE(nFrames);
    Instance plug(group->EffectType(1), 48000.);
    ASSERT_TRUE(plug.Ok());
    Reference reference(48000.);
    Channels in = MakeChannels(2, 2 * nFrames);
    std::vector<float> side(static_cast<size_t>(2 * nFrames));
    FillProgramme(in);
    FillSignal(side, HostSignals::kReferenceLeft);
    Channels out = MakeChannels(2, 2 * nFrames), expected = MakeChannels(2, 2 * nFrames);
    for (int offset = 0; offset < 2 * nFrames; offset += nFrames)
    {
      Render(plug.realTime, in, out, side.data(), offset, nFrames);
      reference.Process(in, side.data(), expected, offset, nFrames);
    }
    EXPECT_EQ(out, expected);
  }
}

TEST_F(RtasProcessTest, MasterBypassPassesTheBlockThrough)
{
  Instance plug(group->EffectType(1));
  Channels in = MakeChannels(2, 512), out = MakeChannels(2, 512);
  std::vector<float> side(512);
  FillProgramme(in);
  FillSignal(side, HostSignals::kReferenceLeft, 0, 4.);
  ASSERT_EQ(plug.SetControl(1, 1), kRtasNoError);
  Render(plug.realTime, in, out, side.data(), 0, 512);
  EXPECT_EQ(out, in);

  ASSERT_EQ(plug.SetControl(1, 0), kRtasNoError);
  for (int block = 0; block < 4; ++block) Render(plug.realTime, in, out, side.data(), 0, 512);
  EXPECT_NE(out, in);
}

TEST_F(RtasProcessTest, GainReportsComeEveryTenthOfASecondOfTheProcessRate)
{
  // "Gain" is reported at each wrap of the histories, sized at the end of the effect's
  // initialisation to the process's sample rate. The first report finds the reference level of
  // the very first sample, too low to report; the second one sets "Gain".
  for (double rate : {48000., 96000.})
  {
    SCOPED_TRACE(rate);
    Instance plug(group->EffectType(0), rate);
    const int length = 2 * static_cast<int>(rate * 0.1);
    Channels in = MakeChannels(1, length), out = MakeChannels(1, length);
    std::vector<float> side(static_cast<size_t>(length));
    FillProgramme(in, 0, 0.1);
    FillSignal(side, HostSignals::kReferenceLeft);
    int reportsAt = -1;
    for (int offset = 0; offset < length && reportsAt < 0; offset += 100)
    {
      Render(plug.realTime, in, out, side.data(), offset, std::min(100, length - offset));
      if (plug.Values()[18] != 0.) reportsAt = std::min(offset + 100, length);
    }
    EXPECT_EQ(reportsAt, length);
  }
}

TEST_F(RtasProcessTest, NonFiniteSamplesLeaveLaterBlocksFinite)
{
  Instance plug(group->EffectType(1));
  Channels in = MakeChannels(2, 512), out = MakeChannels(2, 512);
  std::vector<float> side(512);
  FillProgramme(in);
  FillSignal(side, HostSignals::kReferenceLeft);
  in[0][100] = std::numeric_limits<float>::quiet_NaN();
  side[200] = std::numeric_limits<float>::infinity();
  Render(plug.realTime, in, out, side.data(), 0, 512);
  FillProgramme(in, 512);
  FillSignal(side, HostSignals::kReferenceLeft, 512);
  for (int block = 0; block < 8; ++block) Render(plug.realTime, in, out, side.data(), 0, 512);
  for (const auto& channel : out)
    for (float s : channel) ASSERT_TRUE(std::isfinite(s));
}

TEST_F(RtasProcessTest, InitialisationRunsOnceAndNeedsAUsableRate)
{
  Instance plug(group->EffectType(0));
  ASSERT_TRUE(plug.Ok());
  EXPECT_EQ(plug.process->NumControls(), 21);
  EXPECT_NE(plug.process->Initialize(44100.), kRtasNoError);
  EXPECT_EQ(plug.process->NumControls(), 21);

  // A refused rate leaves the process as it was made: the host may initialise it again.
  constexpr double kInf = std::numeric_limits<double>::infinity();
  for (double rate : {0., 5., -44100., std::numeric_limits<double>::quiet_NaN(), kInf, -kInf})
  {
    Instance bad(group->EffectType(0), rate);
    EXPECT_NE(bad.initResult, kRtasNoError) << rate;
    EXPECT_EQ(bad.process->NumControls(), 0) << rate;
    EXPECT_EQ(bad.process->Initialize(48000.), kRtasNoError) << rate;
    EXPECT_EQ(bad.process->NumControls(), 21) << rate;
    EXPECT_NE(bad.process->Initialize(48000.), kRtasNoError) << rate;
  }
}
