// Instance creation: serialised constructions, no storage left behind, and a failed
// construction that frees the creation lock.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <new>
#include <thread>

#include "CountingAllocator.h"
#include "CreatePluginInstance.h"
#include "KalvixLevrider.h"

using namespace CountingAllocator;

namespace
{
void Destroy(KalvixLevrider* plug)
{
  plug->release(); // the creator's one reference
}

// Creates on another thread; false when it does not finish within the time allowed.
bool CreatesOnAnotherThread()
{
  auto done = std::async(std::launch::async, [] { Destroy(CreatePluginInstance()); });
  return done.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
}
} // namespace

TEST(CreationTest, CreatingAndDestroyingManyLeavesNothingBehind)
{
  Destroy(CreatePluginInstance()); // first use creates the lock and any lazy statics
  const long long before = gLiveBytes.load();
  for (int i = 0; i < 50; ++i) Destroy(CreatePluginInstance());
  EXPECT_EQ(gLiveBytes.load(), before);
}

TEST(CreationTest, ConcurrentCreationsRunOneAfterTheOther)
{
  Destroy(CreatePluginInstance());
  for (int round = 0; round < 10; ++round)
  {
    gLogLength = 0;
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    KalvixLevrider* made[2] = {};
    auto worker = [&](int id) {
      while (!go.load()) std::this_thread::yield();
      tWorker = id;
      made[id - 1] = CreatePluginInstance();
      tWorker = 0;
    };
    std::thread a([&] { ++ready; worker(1); });
    std::thread b([&] { ++ready; worker(2); });
    while (ready.load() < 2) std::this_thread::yield();
    go = true;
    a.join();
    b.join();
    Destroy(made[0]);
    Destroy(made[1]);

    // The log of allocations made inside the two constructions has one change of worker.
    const int n = std::min(gLogLength.load(), kLogSize);
    ASSERT_GT(n, 2);
    int switches = 0;
    for (int i = 1; i < n; ++i) switches += gLog[i] != gLog[i - 1];
    EXPECT_EQ(switches, 1) << "round " << round;
  }
}

TEST(CreationTest, AFailedConstructionReleasesTheLockAndTheMemory)
{
  Destroy(CreatePluginInstance());
  // How many allocations one construction makes, so each failure lands inside one.
  const long long first = gAllocations.load();
  KalvixLevrider* counted = CreatePluginInstance();
  const long long perConstruction = gAllocations.load() - first;
  Destroy(counted);
  ASSERT_GT(perConstruction, 4);

  // Fail each allocation of the construction in turn. Some failures are absorbed (a
  // preset snapshot that cannot grow); the rest reach the caller.
  int thrown = 0;
  for (long long failAt = 1; failAt <= perConstruction; ++failAt)
  {
    const long long before = gLiveBytes.load();
    gFailAt = gAllocations.load() + failAt;
    try
    {
      KalvixLevrider* plug = CreatePluginInstance();
      gFailAt = -1;
      Destroy(plug);
    }
    catch (const std::bad_alloc&)
    {
      ++thrown;
    }
    gFailAt = -1;
    EXPECT_EQ(gLiveBytes.load() - before, 0) << "allocation " << failAt;
    ASSERT_TRUE(CreatesOnAnotherThread()) << "allocation " << failAt;
  }
  EXPECT_GT(thrown, perConstruction / 2);
}

TEST(CreationTest, PlugInWorksWithoutAHost)
{
  auto plug = std::make_unique<KalvixLevrider>();
  EXPECT_EQ(plug->NParams(), 20);
  double* in[4];
  double* out[2];
  double buffers[6][64] = {};
  for (int c = 0; c < 4; ++c) in[c] = buffers[c];
  for (int c = 0; c < 2; ++c) out[c] = buffers[4 + c];
  plug->ProcessAudioBlock(in, out, 64);
  // Host messages without a component handler go nowhere.
  plug->BeginInformHostOfParamChange(18);
  plug->InformHostOfParamChange(18, 0.5);
  plug->EndInformHostOfParamChange(18);
}
