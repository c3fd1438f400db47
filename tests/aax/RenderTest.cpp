// Rendering as an AAX host runs it: the mono and stereo layouts with and without the side-chain,
// the bypass, odd and long blocks, and a host that routes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AaxTestHost.h"

using namespace AaxHost;

namespace
{
using Channels = std::vector<std::vector<float>>;

// A programme channel, the side-chain and silence: distinct, deterministic signals from frame offset on.
std::vector<float> Sine(int n, double freq, double amp, int offset = 0)
{
  std::vector<float> s(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) s[static_cast<size_t>(i)] = static_cast<float>(amp * std::sin((i + offset) * freq));
  return s;
}

Channels Outputs(int channels, int n, float fill = 0.f)
{
  return Channels(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(n), fill));
}

// The energy of the last n samples.
double Energy(const std::vector<float>& s, size_t n)
{
  double e = 0.;
  for (size_t i = s.size() - n; i < s.size(); ++i) e += static_cast<double>(s[i]) * s[i];
  return e;
}

bool AllFinite(const Channels& channels)
{
  for (const auto& c : channels)
    for (float s : c)
      if (!std::isfinite(s)) return false;
  return true;
}

// Renders the same audio into a fresh stereo or mono instance, in blocks of blockSize.
Channels RenderInBlocks(Instance& plug, const Channels& programme, const std::vector<float>* sideChain, int blockSize)
{
  const int n = static_cast<int>(programme[0].size());
  Channels out = Outputs(plug.outputChannels, n);
  for (int offset = 0; offset < n; offset += blockSize)
  {
    const int m = std::min(blockSize, n - offset);
    Channels in, o = Outputs(plug.outputChannels, m);
    for (const auto& c : programme) in.emplace_back(c.begin() + offset, c.begin() + offset + m);
    std::vector<float> sc;
    if (sideChain) sc.assign(sideChain->begin() + offset, sideChain->begin() + offset + m);
    plug.Render(in, sideChain ? &sc : nullptr, o, m);
    for (size_t c = 0; c < o.size(); ++c) std::copy(o[c].begin(), o[c].end(), out[c].begin() + offset);
  }
  return out;
}

constexpr int kFrames = 9000; // more than one report at 48 kHz, more than one render part
} // namespace

TEST(RenderTest, StereoWithTheSideChainRidesTheGain)
{
  Instance plug(1);
  ASSERT_TRUE(plug.Ok());
  ASSERT_EQ(plug.ProgrammeChannels(), 2);
  const Channels programme = {Sine(kFrames, 0.031, 0.5), Sine(kFrames, 0.017, 0.4)};
  const std::vector<float> sideChain = Sine(kFrames, 0.011, 0.05);
  const Channels out = RenderInBlocks(plug, programme, &sideChain, 512);
  ASSERT_TRUE(AllFinite(out));
  // A quiet reference pulls the gain down towards the minimum, on both channels alike.
  for (size_t c = 0; c < 2; ++c) EXPECT_LT(Energy(out[c], 2000), Energy(programme[c], 2000) * 0.5) << c;
}

TEST(RenderTest, TheMonoLayoutHearsSilenceInItsRightSlotEveryBlock)
{
  // Mono programme with the side-chain: the same as a stereo programme whose right channel is
  // silent, block after block.
  Instance mono(0), stereo(1);
  ASSERT_TRUE(mono.Ok() && stereo.Ok());
  ASSERT_EQ(mono.ProgrammeChannels(), 1);
  ASSERT_EQ(mono.outputChannels, 1);
  const std::vector<float> left = Sine(kFrames, 0.023, 0.6);
  const std::vector<float> sideChain = Sine(kFrames, 0.013, 0.3);
  const Channels monoOut = RenderInBlocks(mono, {left}, &sideChain, 333);
  const Channels stereoOut = RenderInBlocks(stereo, {left, std::vector<float>(kFrames, 0.f)}, &sideChain, 333);
  EXPECT_EQ(monoOut[0], stereoOut[0]);
  EXPECT_NE(monoOut[0], left);
}

TEST(RenderTest, NoSideChainRoutedReadsAsASilentSideChain)
{
  Instance none(1), silent(1), badIndex(1);
  ASSERT_TRUE(none.Ok() && silent.Ok() && badIndex.Ok());
  const Channels programme = {Sine(kFrames, 0.031, 0.5), Sine(kFrames, 0.017, 0.4)};
  const std::vector<float> zeros(kFrames, 0.f);
  const std::vector<float> loud = Sine(kFrames, 0.05, 0.9);
  const Channels a = RenderInBlocks(none, programme, nullptr, 1024);
  const Channels b = RenderInBlocks(silent, programme, &zeros, 1024);
  EXPECT_EQ(a, b);

  // An index that does not name the channel after the programme's is no side-chain either.
  Channels c = Outputs(2, kFrames);
  badIndex.Render(programme, &loud, c, kFrames, 1);
  EXPECT_EQ(c, a);
}

TEST(RenderTest, AnUnusableSampleRateIsRefusedAndTheHostMayTryAgain)
{
  constexpr double kInf = std::numeric_limits<double>::infinity();
  for (double rate : {0., -48000., 9.99, std::numeric_limits<double>::quiet_NaN(), kInf, -kInf})
  {
    Instance plug(1, rate);
    ASSERT_NE(plug.effect, nullptr);
    EXPECT_EQ(plug.initResult, AAX_ERROR_INVALID_ARGUMENT) << rate;
    // A render the host runs all the same gives silence.
    const Channels programme = {Sine(64, 0.031, 0.5), Sine(64, 0.017, 0.4)};
    Channels out = Outputs(2, 64, 7.f);
    plug.Render(programme, nullptr, out, 64);
    EXPECT_EQ(out, Outputs(2, 64)) << rate;

    plug.controller->sampleRate = 48000.;
    ASSERT_EQ(plug.effect->Initialize(plug.controller->Unknown()), AAX_SUCCESS) << rate;
    plug.Render(programme, nullptr, out, 64);
    EXPECT_NE(out, Outputs(2, 64)) << rate;
  }
}

TEST(RenderTest, OddBlockSizesAndEmptyBlocks)
{
  Instance plug(1);
  ASSERT_TRUE(plug.Ok());
  for (int n : {1, 3, 4095, 4096, 4097, 12289})
  {
    const Channels programme = {Sine(n, 0.031, 0.5), Sine(n, 0.017, 0.4)};
    const std::vector<float> sideChain = Sine(n, 0.011, 0.2);
    Channels out = Outputs(2, n);
    plug.Render(programme, &sideChain, out, n);
    EXPECT_TRUE(AllFinite(out)) << n;
  }
  // No frames (or a negative count): the outputs are left alone.
  for (int n : {0, -5})
  {
    Channels out = Outputs(2, 4, 7.f);
    const Channels programme = {Sine(4, 0.031, 0.5), Sine(4, 0.017, 0.4)};
    plug.Render(programme, nullptr, out, n);
    EXPECT_EQ(out, Outputs(2, 4, 7.f)) << n;
  }
}

TEST(RenderTest, TheMasterBypassPassesTheProgrammeThrough)
{
  Instance plug(1);
  ASSERT_TRUE(plug.Ok());
  ASSERT_EQ(plug.Update("Master Bypass", 1.), AAX_SUCCESS);
  const Channels programme = {Sine(kFrames, 0.031, 0.5), Sine(kFrames, 0.017, 0.4)};
  const std::vector<float> sideChain = Sine(kFrames, 0.011, 0.05);
  EXPECT_EQ(RenderInBlocks(plug, programme, &sideChain, 700), programme);

  ASSERT_EQ(plug.Update("Master Bypass", 0.), AAX_SUCCESS);
  EXPECT_NE(RenderInBlocks(plug, programme, &sideChain, 700), programme);
}

TEST(RenderTest, WriteModeSendsNothingFromTheAudioThreadInProTools)
{
  // The host is Pro Tools: "Gain" reaches its automation only from the editor's fader.
  Instance plug(1);
  ASSERT_TRUE(plug.Ok());
  ASSERT_EQ(plug.Update("14", 1.), AAX_SUCCESS); // "Automation": Write
  const int n = 4800 * 3; // three reports
  const Channels programme = {Sine(n, 0.031, 0.5), Sine(n, 0.017, 0.4)};
  const std::vector<float> sideChain = Sine(n, 0.011, 0.2);
  const double gainBefore = plug.Get("19");
  RenderInBlocks(plug, programme, &sideChain, 512);
  EXPECT_NE(plug.Get("19"), gainBefore); // the engine reported a gain
  EXPECT_TRUE(plug.controller->Requests("set").empty());
  EXPECT_TRUE(plug.controller->Requests("touch").empty());
}

TEST(RenderTest, ReadModeAppliesTheHostsGain)
{
  Instance plug(1);
  ASSERT_TRUE(plug.Ok());
  ASSERT_EQ(plug.Update("14", 0.5), AAX_SUCCESS); // Read
  ASSERT_EQ(plug.Update("19", 0.75), AAX_SUCCESS); // +6 dB
  const Channels programme = {Sine(256, 0.031, 0.5), Sine(256, 0.017, 0.4)};
  Channels out = Outputs(2, 256);
  plug.Render(programme, nullptr, out, 256);
  const double gain = std::exp(6. * 0.1151292546497);
  for (size_t c = 0; c < 2; ++c)
    for (size_t i = 0; i < 256; ++i)
      ASSERT_EQ(out[c][i], static_cast<float>(static_cast<double>(programme[c][i]) * gain)) << c << " " << i;
}
