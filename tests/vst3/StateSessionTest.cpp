// Saving and restoring as a host does it over many seeded editing sessions: the saved values come
// back exactly, into a fresh instance, into the same one after other edits and into one with
// every link on, and the restored instance sounds as the one that was saved; faulty streams either
// change nothing and are refused, or are read whole; failing writes are answered with failure.
#include <gtest/gtest.h>

#include "PluginHost.h"
#include "StateSessions.h"
#include "TestSignals.h"

using namespace TestHost;
using namespace StateSessions;

namespace
{
constexpr int kSessions = 300;
constexpr size_t kStateSize = 164;

// The test is also the session checks' host (CheckSavedSessions).
class StateSessionTest : public ::testing::Test
{
public:
  // A created instance, set up for processing with its side-chain active.
  std::unique_ptr<Instance> New()
  {
    auto plug = std::make_unique<Instance>(&host);
    EXPECT_TRUE(plug->Ok());
    EXPECT_EQ(plug->component->activateBus(kAudio, kInput, 1, true), kResultOk);
    EXPECT_EQ(plug->Prepare(44100., 256), kResultOk);
    return plug;
  }

  // Each edit reaches the plug-in with a process call of its own, as host automation does.
  static void Apply(Instance& plug, const std::vector<ParamEdit>& edits)
  {
    for (const ParamEdit& edit : edits)
    {
      ParameterChanges changes;
      changes.Add(static_cast<ParamID>(edit.param), edit.position);
      ASSERT_EQ(Flush(plug.processor, &changes), kResultOk);
    }
  }

  // The output for the same programme and reference, from the instance's present state.
  static std::vector<float> Render(Instance& plug)
  {
    std::vector<float> out;
    for (int32 offset = 0; offset < 1024; offset += 256)
    {
      Block<float> block(256, 2, 2, 2);
      Fill(block, offset);
      EXPECT_EQ(ProcessBlock(plug.processor, block), kResultOk);
      for (const auto& channel : block.out) out.insert(out.end(), channel.begin(), channel.end());
    }
    return out;
  }

  static std::vector<unsigned char> Save(Instance& plug) { return plug.SaveState(); }
  static bool Restore(Instance& plug, const std::vector<unsigned char>& state) { return plug.LoadState(state) == kResultOk; }
  static std::vector<unsigned char> Values(const std::vector<unsigned char>& state) { return state; }
  static bool Matches(Instance&, const std::vector<unsigned char>&) { return true; } // VST3 has no compare call

protected:
  HostApplication host;
};
} // namespace

TEST_F(StateSessionTest, RestoredSessionsGiveBackTheValuesAndTheSound)
{
  CheckSavedSessions(*this, 20261214, kSessions);
}

TEST_F(StateSessionTest, FaultyStreamsAreReadWholeOrChangeNothing)
{
  Random random(7);
  std::unique_ptr<Instance> source = New();
  std::unique_ptr<Instance> plug = New();
  for (int round = 0; round < 300; ++round)
  {
    Apply(*source, AnyEdits(random, 3));
    const std::vector<unsigned char> incoming = source->SaveState();
    Apply(*plug, AnyEdits(random, 3));
    const std::vector<unsigned char> before = plug->SaveState();
    const Fault fault = RandomFault(random, kStateSize + 4);
    SCOPED_TRACE(testing::Message() << "round " << round << ": " << Describe(fault));

    MemoryStream stream(incoming);
    stream.SetReadFault(fault);
    const bool whole = fault.failAt < 0 || fault.failAt >= static_cast<long long>(kStateSize);
    EXPECT_EQ(plug->controller->setState(&stream), whole ? kResultOk : kResultFalse);
    EXPECT_EQ(plug->SaveState(), whole ? incoming : before);
  }
}

TEST_F(StateSessionTest, ASaveIsAnsweredOkOnlyWhenTheStreamTookAllOfIt)
{
  Random random(11);
  std::unique_ptr<Instance> plug = New();
  for (int round = 0; round < 300; ++round)
  {
    Apply(*plug, AnyEdits(random, 2));
    const std::vector<unsigned char> expected = plug->SaveState();
    const Fault fault = RandomFault(random, kStateSize);
    SCOPED_TRACE(testing::Message() << "round " << round << ": " << Describe(fault));

    MemoryStream stream;
    stream.SetWriteFault(fault);
    const bool whole = fault.failAt < 0 || fault.failAt >= static_cast<long long>(kStateSize);
    ASSERT_EQ(plug->controller->getState(&stream), whole ? kResultOk : kResultFalse);
    if (whole) { EXPECT_EQ(stream.Bytes(), expected); }
  }
}
