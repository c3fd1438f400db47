// Creating, initialising, activating and releasing instances in the orders hosts use.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "PluginHost.h"

#if defined(_WIN32) && !defined(_WIN64)
#include "AddressSpaceSqueeze.h"
#endif

using namespace TestHost;

namespace
{
class LifecycleTest : public ::testing::Test
{
protected:
  void SetUp() override { ASSERT_TRUE(SharedModule().Loaded()) << SharedModule().Error(); }
  HostApplication host;
};

void RunSomeAudio(Instance& plug, int32 frames)
{
  Block<float> block(frames, 2, 2, 2);
  for (int32 i = 0; i < frames; ++i) block.mainIn[0][static_cast<size_t>(i)] = 0.25f;
  ASSERT_EQ(ProcessBlock(plug.processor, block), kResultOk);
}
} // namespace

TEST_F(LifecycleTest, ManyInstancesComeAndGo)
{
  for (int i = 0; i < 40; ++i)
  {
    Instance plug(&host);
    ASSERT_TRUE(plug.Ok()) << "instance " << i;
  }
  EXPECT_EQ(host.Refs(), 1); // every instance let go of the host context
}

TEST_F(LifecycleTest, InstancesCreatedFromSeveralThreadsAtOnce)
{
  constexpr int kThreads = 4;
  constexpr int kEach = 8;
  std::atomic<int> created{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
  {
    threads.emplace_back([&] {
      for (int i = 0; i < kEach; ++i)
      {
        Instance plug(&host);
        if (!plug.Ok()) continue;
        if (plug.Prepare(48000., 256) == kResultOk)
        {
          Block<float> block(256, 2, 2, 2);
          ProcessBlock(plug.processor, block);
          plug.Unprepare();
        }
        ++created;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(created.load(), kThreads * kEach);
}

TEST_F(LifecycleTest, ValidStateTransitionsForThreeRounds)
{
  Instance plug(&host);
  ASSERT_TRUE(plug.Ok());
  for (int round = 0; round < 3; ++round)
  {
    SCOPED_TRACE(round);
    ASSERT_EQ(plug.Prepare(44100., 512), kResultOk);
    RunSomeAudio(plug, 512);
    plug.Unprepare();
    ASSERT_EQ(plug.component->terminate(), kResultOk);
    ASSERT_EQ(plug.component->initialize(&host), kResultOk);
    // Initialising again declares everything afresh.
    EXPECT_EQ(plug.component->getBusCount(kAudio, kInput), 2);
    EXPECT_EQ(plug.controller->getParameterCount(), 22);
  }
}

TEST_F(LifecycleTest, InitialisingTwiceIsRefusedWithoutHarm)
{
  Instance plug(&host);
  ASSERT_TRUE(plug.Ok());
  EXPECT_NE(plug.component->initialize(&host), kResultOk);
  EXPECT_EQ(plug.controller->getParameterCount(), 22);
}

TEST_F(LifecycleTest, HostsThatActivateTwiceOrSkipDeactivation)
{
  {
    Instance plug(&host);
    ASSERT_EQ(plug.Prepare(44100., 128), kResultOk);
    EXPECT_EQ(plug.component->setActive(true), kResultOk);
    RunSomeAudio(plug, 128);
    EXPECT_EQ(plug.component->setActive(false), kResultOk);
    EXPECT_EQ(plug.component->setActive(false), kResultOk);
  }
  {
    // Released while still active and processing, without terminate.
    Instance plug(&host);
    ASSERT_EQ(plug.Prepare(44100., 128), kResultOk);
    RunSomeAudio(plug, 128);
    plug.terminated = true;
  }
  {
    // Terminated while still active.
    Instance plug(&host);
    ASSERT_EQ(plug.Prepare(44100., 128), kResultOk);
    plug.Terminate();
  }
}

TEST_F(LifecycleTest, WorksWithoutAHostContext)
{
  Instance plug(nullptr);
  ASSERT_TRUE(plug.Ok());
  ASSERT_EQ(plug.Prepare(44100., 64), kResultOk);
  RunSomeAudio(plug, 64);
}

TEST_F(LifecycleTest, ComponentHandlerIsHeldUntilTerminate)
{
  ComponentHandler handler;
  {
    Instance plug(&host);
    ASSERT_EQ(plug.controller->setComponentHandler(&handler), kResultOk);
    EXPECT_GT(handler.Refs(), 1);
    plug.Terminate();
    EXPECT_EQ(handler.Refs(), 1);
  }
}

// Whatever is thrown inside a host's call ends there: the call answers with an error code, the
// exception never comes back into the host, and the instance goes on working.
TEST_F(LifecycleTest, AnExceptionInsideAHostCallEndsThere)
{
#if defined(_WIN32) && !defined(_WIN64)
  // 32-bit Windows programs built here unwind with tables of their own module only: an exception
  // thrown in this program stops (the program ends) at the module's first frame, before any of
  // the module's code could catch it. What the module itself throws is the next test's.
  GTEST_SKIP() << "a 32-bit Windows test program's exception cannot unwind through the module";
#endif
  // A handler that throws when asked for its extended interface, as the controller does when
  // the host hands it over.
  class ThrowingHandler : public ComponentHandler
  {
  public:
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
      if (FUnknownPrivate::iidEqual(iid, IComponentHandler2::iid)) throw std::runtime_error("host fault");
      return ComponentHandler::queryInterface(iid, obj);
    }
  } handler;

  Instance plug(&host);
  ASSERT_TRUE(plug.Ok());
  tresult result = kResultOk;
  EXPECT_NO_THROW(result = plug.controller->setComponentHandler(&handler));
  EXPECT_NE(result, kResultOk);
  EXPECT_NE(result, kResultTrue);

  ASSERT_EQ(plug.controller->setParamNormalized(5, 0.75), kResultTrue);
  EXPECT_EQ(plug.Get(5), 0.75);
  ASSERT_EQ(plug.Prepare(44100., 64), kResultOk);
  RunSomeAudio(plug, 64);
  plug.Unprepare();
  plug.Terminate();
  EXPECT_EQ(handler.Refs(), 1) << "the handler is let go at terminate";
}

#if defined(_WIN32) && !defined(_WIN64)
// What the module's own code throws inside a host's call ends there too: on 32-bit Windows an
// exception that reached the host would end it. Here the histories of a very high sample rate
// (two of 61 MB) cannot be allocated, because the test takes the free address space. Only a
// 32-bit process has little enough of it (reserving 64-bit address space under wine costs
// gigabytes of memory; on Linux glibc's arenas keep reserved space that no limit takes).
TEST_F(LifecycleTest, AnExceptionInsideTheModuleEndsInTheHostCall)
{
  Instance plug(&host);
  ASSERT_TRUE(plug.Ok());
  ASSERT_EQ(plug.Prepare(44100., 64), kResultOk);
  RunSomeAudio(plug, 64);
  plug.Unprepare();
  {
    AddressSpaceSqueeze squeeze(48 << 20);
    ASSERT_TRUE(squeeze.Holds()) << "48 MB could still be allocated";
    ProcessSetup setup{kRealtime, kSample32, 64, 1e8};
    tresult result = kResultOk;
    EXPECT_NO_THROW(result = plug.processor->setupProcessing(setup));
    EXPECT_EQ(result, kResultFalse);
  }
  ASSERT_EQ(plug.Prepare(44100., 64), kResultOk);
  RunSomeAudio(plug, 64);
  plug.Unprepare();
}
#endif

TEST_F(LifecycleTest, ControllerCallsWhileTheAudioThreadProcesses)
{
  Instance plug(&host);
  ASSERT_TRUE(plug.Ok());
  ASSERT_EQ(plug.component->activateBus(kAudio, kInput, 1, true), kResultOk);
  ASSERT_EQ(plug.Prepare(44100., 256), kResultOk);
  const std::vector<unsigned char> state = plug.SaveState();

  std::atomic<bool> stop{false};
  std::thread audio([&] {
    ParameterChanges changes;
    int n = 0;
    while (!stop.load())
    {
      changes.Clear();
      changes.Add(static_cast<ParamID>(n % 20), (n % 11) / 10.);
      changes.Add(0x62706173, (n / 7) % 2 ? 1. : 0.); // 'bpas'
      Block<float> block(256, 2, 2, 2);
      ProcessBlock(plug.processor, block, &changes);
      ++n;
    }
  });
  for (int i = 0; i < 300; ++i)
  {
    plug.controller->setParamNormalized(static_cast<ParamID>(i % 20), (i % 5) / 4.);
    plug.Get(static_cast<ParamID>((i + 3) % 20));
    if (i % 10 == 0)
    {
      plug.SaveState();
      plug.LoadState(state);
    }
  }
  stop = true;
  audio.join();
  for (ParamID id = 0; id < 20; ++id)
  {
    const ParamValue v = plug.Get(id);
    EXPECT_TRUE(v >= 0. && v <= 1.) << id;
  }
}
