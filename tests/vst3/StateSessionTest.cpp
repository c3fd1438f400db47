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

class StateSessionTest : public ::testing::Test
{
protected:
  // A created instance, set up for processing with its side-chain active.
  std::unique_ptr<Instance> NewInstance()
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

  HostApplication host;
};
} // namespace

TEST_F(StateSessionTest, RestoredSessionsGiveBackTheValuesAndTheSound)
{
  Random random(20261214);
  for (int session = 0; session < kSessions; ++session)
  {
    const std::vector<ParamEdit> edits = UserSession(random);
    SCOPED_TRACE(testing::Message() << "session " << session << ": " << Describe(edits));

    // The instance edited by the user: its state, and what it sounds like (rendered last).
    std::unique_ptr<Instance> edited = NewInstance();
    Apply(*edited, edits);
    const std::vector<unsigned char> saved = edited->SaveState();
    ASSERT_EQ(saved.size(), kStateSize);

    std::unique_ptr<Instance> fresh = NewInstance();
    ASSERT_EQ(fresh->LoadState(saved), kResultOk);
    EXPECT_EQ(fresh->SaveState(), saved) << "fresh instance";

    std::unique_ptr<Instance> linked = NewInstance();
    Apply(*linked, LinkedPrelude(random));
    ASSERT_EQ(linked->LoadState(saved), kResultOk);
    EXPECT_EQ(linked->SaveState(), saved) << "instance with the links on";

    // The same instance, after other edits of any kind.
    Apply(*edited, AnyEdits(random, 1 + random.Below(8)));
    ASSERT_EQ(edited->LoadState(saved), kResultOk);
    EXPECT_EQ(edited->SaveState(), saved) << "same instance";

    std::unique_ptr<Instance> reference = NewInstance();
    Apply(*reference, edits);
    const std::vector<float> sound = Render(*reference);
    EXPECT_EQ(FirstDifference(Render(*fresh), sound), "") << "fresh instance";
    EXPECT_EQ(FirstDifference(Render(*linked), sound), "") << "instance with the links on";
    EXPECT_EQ(FirstDifference(Render(*edited), sound), "") << "same instance";
    if (HasFailure()) return;
  }
}

TEST_F(StateSessionTest, FaultyStreamsAreReadWholeOrChangeNothing)
{
  Random random(7);
  std::unique_ptr<Instance> source = NewInstance();
  std::unique_ptr<Instance> plug = NewInstance();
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
  std::unique_ptr<Instance> plug = NewInstance();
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
