// Buses, their activation and the arrangements a host may propose.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "ParamNames.h"
#include "PluginHost.h"
#include "pluginterfaces/vst/vstspeaker.h"

using namespace TestHost;

namespace
{
class BusTest : public ::testing::Test
{
protected:
  void SetUp() override { ASSERT_TRUE(plug.Ok()); }
  BusInfo Info(BusDirection dir, int32 index)
  {
    BusInfo info{};
    EXPECT_EQ(plug.component->getBusInfo(kAudio, dir, index, info), kResultOk);
    return info;
  }
  HostApplication host;
  Instance plug{&host};
};

SpeakerArrangement Arr(int channels)
{
  switch (channels)
  {
    case 0: return SpeakerArr::kEmpty;
    case 1: return SpeakerArr::kMono;
    case 2: return SpeakerArr::kStereo;
    case 3: return SpeakerArr::k30Cine;
    case 4: return SpeakerArr::k40Music;
    default: return SpeakerArr::k51;
  }
}
} // namespace

TEST_F(BusTest, ThreeAudioBusesAndNoEventBuses)
{
  EXPECT_EQ(plug.component->getBusCount(kAudio, kInput), 2);
  EXPECT_EQ(plug.component->getBusCount(kAudio, kOutput), 1);
  EXPECT_EQ(plug.component->getBusCount(kEvent, kInput), 0);
  EXPECT_EQ(plug.component->getBusCount(kEvent, kOutput), 0);

  struct Expected
  {
    BusDirection dir;
    int32 index;
    const char* name;
    BusType type;
    bool defaultActive;
  };
  const Expected table[] = {
    {kInput, 0, "Main Input", kMain, true},
    {kInput, 1, "Aux Input", kAux, false},
    {kOutput, 0, "Output", kMain, true},
  };
  for (const Expected& e : table)
  {
    SCOPED_TRACE(e.name);
    const BusInfo info = Info(e.dir, e.index);
    EXPECT_EQ(ToAscii(info.name), e.name);
    EXPECT_EQ(info.channelCount, 2);
    EXPECT_EQ(info.busType, e.type);
    EXPECT_EQ(info.mediaType, kAudio);
    EXPECT_EQ(info.direction, e.dir);
    EXPECT_EQ((info.flags & BusInfo::kDefaultActive) != 0, e.defaultActive);
    SpeakerArrangement arr = 0;
    EXPECT_EQ(plug.processor->getBusArrangement(e.dir, e.index, arr), kResultOk);
    EXPECT_EQ(arr, SpeakerArr::kStereo);
  }
}

TEST_F(BusTest, OutOfRangeQueriesAreRefused)
{
  BusInfo info{};
  EXPECT_NE(plug.component->getBusInfo(kAudio, kInput, 2, info), kResultOk);
  EXPECT_NE(plug.component->getBusInfo(kAudio, kOutput, -1, info), kResultOk);
  EXPECT_NE(plug.component->getBusInfo(kEvent, kInput, 0, info), kResultOk);
  EXPECT_NE(plug.component->activateBus(kAudio, kInput, 5, true), kResultOk);
  EXPECT_NE(plug.component->activateBus(kEvent, kInput, 0, true), kResultOk);
  SpeakerArrangement arr = 0;
  EXPECT_NE(plug.processor->getBusArrangement(kOutput, 1, arr), kResultOk);
}

TEST_F(BusTest, EveryBusCanBeActivatedAndDeactivated)
{
  for (int32 i = 0; i < 2; ++i)
  {
    EXPECT_EQ(plug.component->activateBus(kAudio, kInput, i, true), kResultOk);
    EXPECT_EQ(plug.component->activateBus(kAudio, kInput, i, false), kResultOk);
  }
  EXPECT_EQ(plug.component->activateBus(kAudio, kOutput, 0, true), kResultOk);
}

struct ArrangementCase
{
  int numIns, mainIn, sideIn, numOuts, out;
  bool accepted;
};

void PrintTo(const ArrangementCase& c, std::ostream* os)
{
  *os << c.numIns << " inputs main " << c.mainIn << " side " << c.sideIn << " " << c.numOuts << " outputs of " << c.out;
}

class ArrangementTest : public BusTest, public ::testing::WithParamInterface<ArrangementCase>
{
};

TEST_P(ArrangementTest, AcceptedOnlyForTheChannelTokens)
{
  const ArrangementCase& c = GetParam();
  SpeakerArrangement ins[3] = {Arr(c.mainIn), Arr(c.sideIn), Arr(2)};
  SpeakerArrangement outs[2] = {Arr(c.out), Arr(2)};
  const tresult result = plug.processor->setBusArrangements(ins, c.numIns, outs, c.numOuts);
  EXPECT_EQ(result == kResultTrue, c.accepted);

  SpeakerArrangement mainArr = 0, outArr = 0;
  ASSERT_EQ(plug.processor->getBusArrangement(kInput, 0, mainArr), kResultOk);
  ASSERT_EQ(plug.processor->getBusArrangement(kOutput, 0, outArr), kResultOk);
  if (c.accepted)
  {
    EXPECT_EQ(mainArr, ins[0]);
    EXPECT_EQ(outArr, outs[0]);
    const BusInfo main = Info(kInput, 0), side = Info(kInput, 1), out = Info(kOutput, 0);
    EXPECT_EQ(main.channelCount, c.mainIn);
    EXPECT_EQ(ToAscii(main.name), c.mainIn == 2 ? "Main Input" : "Input");
    EXPECT_EQ(ToAscii(side.name), c.sideIn == 2 ? "Aux Input" : "Sidechain Input");
    EXPECT_EQ(side.busType, kAux);
    EXPECT_EQ(ToAscii(out.name), "Output");
    EXPECT_EQ(out.channelCount, c.out);
  }
  else
  {
    EXPECT_EQ(mainArr, SpeakerArr::kStereo);
    EXPECT_EQ(outArr, SpeakerArr::kStereo);
  }
}

INSTANTIATE_TEST_SUITE_P(Proposals, ArrangementTest,
                         ::testing::Values(ArrangementCase{2, 1, 2, 1, 1, true}, ArrangementCase{2, 2, 2, 1, 1, true},
                                           ArrangementCase{2, 3, 2, 1, 1, true}, ArrangementCase{2, 2, 2, 1, 2, true},
                                           ArrangementCase{2, 3, 2, 1, 2, true}, ArrangementCase{2, 4, 2, 1, 2, true},
                                           ArrangementCase{2, 2, 1, 1, 2, true}, ArrangementCase{2, 2, 0, 1, 2, true},
                                           ArrangementCase{2, 1, 2, 1, 2, false}, ArrangementCase{2, 2, 2, 1, 4, false},
                                           ArrangementCase{2, 5, 2, 1, 2, false}, ArrangementCase{2, 0, 2, 1, 2, false},
                                           ArrangementCase{1, 2, 2, 1, 2, false}, ArrangementCase{3, 2, 2, 1, 2, false},
                                           ArrangementCase{2, 2, 2, 2, 2, false}, ArrangementCase{2, 2, 2, 0, 2, false}),
                         PrintedName());

TEST_F(BusTest, ChangedBusKeepsItsActivation)
{
  ASSERT_EQ(plug.component->activateBus(kAudio, kInput, 1, true), kResultOk);
  SpeakerArrangement ins[2] = {SpeakerArr::kMono, SpeakerArr::kMono};
  SpeakerArrangement outs[1] = {SpeakerArr::kMono};
  ASSERT_EQ(plug.processor->setBusArrangements(ins, 2, outs, 1), kResultTrue);
  Block<float> block(64, 1, 1, 1);
  for (auto& s : block.mainIn[0]) s = 0.5f;
  for (auto& s : block.sideIn[0]) s = 0.5f;
  ASSERT_EQ(plug.Prepare(44100., 64), kResultOk);
  EXPECT_EQ(ProcessBlock(plug.processor, block), kResultOk);
  for (float s : block.out[0]) ASSERT_TRUE(std::isfinite(s));
}

TEST_F(BusTest, NullArrangementsAreRefused)
{
  SpeakerArrangement outs[1] = {SpeakerArr::kStereo};
  EXPECT_NE(plug.processor->setBusArrangements(nullptr, 2, outs, 1), kResultTrue);
  SpeakerArrangement ins[2] = {SpeakerArr::kStereo, SpeakerArr::kStereo};
  EXPECT_NE(plug.processor->setBusArrangements(ins, 2, nullptr, 1), kResultTrue);
}

TEST_F(BusTest, SampleSizesAndLatency)
{
  EXPECT_EQ(plug.processor->canProcessSampleSize(kSample32), kResultTrue);
  EXPECT_EQ(plug.processor->canProcessSampleSize(kSample64), kResultTrue);
  EXPECT_NE(plug.processor->canProcessSampleSize(2), kResultTrue);
  EXPECT_NE(plug.processor->canProcessSampleSize(-1), kResultTrue);
  EXPECT_EQ(plug.processor->getLatencySamples(), 0u);

  EXPECT_EQ(plug.Prepare(44100., 512, kSample32), kResultOk);
  plug.Unprepare();
  EXPECT_EQ(plug.Prepare(96000., 512, kSample64), kResultOk);
  plug.Unprepare();
  ProcessSetup odd{kRealtime, 2, 512, 44100.};
  EXPECT_EQ(plug.processor->setupProcessing(odd), kResultFalse);
}
