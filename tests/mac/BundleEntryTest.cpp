// The bundle entry exports: entries counted, bundles retained until the last exit, the module
// hooks run in their place. The hooks here are the test's own, so that they can fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "BundleCopy.h"
#include "BundleEntry.h"
#include "ModuleHooks.h"

namespace
{
struct HookLog
{
  bool initResult = true;
  bool exitResult = true;
  int initCalls = 0;
  int exitCalls = 0;
  // What the init hook found when it ran.
  int referencesAtInit = 0;
  std::string pathAtInit;
};
HookLog gHooks;
} // namespace

bool ModuleInitHook()
{
  ++gHooks.initCalls;
  gHooks.referencesAtInit = Bundles::ReferenceCount(ModuleBundle());
  gHooks.pathAtInit = ModuleBundlePath();
  return gHooks.initResult;
}

bool ModuleExitHook()
{
  ++gHooks.exitCalls;
  return gHooks.exitResult;
}

namespace
{
class BundleEntryTest : public testing::Test
{
protected:
  void SetUp() override
  {
    gHooks = HookLog();
    ASSERT_FALSE(scratch.Path().empty());
    for (const char* name : {"One.vst3", "Two.vst3"})
      std::filesystem::create_directories(scratch.Path() + "/" + name + "/Contents/Resources");
    one.reset(Bundles::Open((scratch.Path() + "/One.vst3").c_str()));
    two.reset(Bundles::Open((scratch.Path() + "/Two.vst3").c_str()));
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
  }

  void TearDown() override
  {
    gHooks = HookLog();
    while (bundleExit()) {}
  }

  TestHost::ScratchFolder scratch;
  Bundles::BundleHolder one, two;
};

TEST_F(BundleEntryTest, TwoEntriesHoldTheBundlesUntilTheLastExit)
{
  EXPECT_TRUE(bundleEntry(one.get()));
  EXPECT_EQ(gHooks.initCalls, 1);
  EXPECT_EQ(gHooks.referencesAtInit, 2) << "retained before the hook runs";
  EXPECT_EQ(gHooks.pathAtInit, Bundles::Path(one.get()));
  EXPECT_EQ(ModuleResourceDirectory(), Bundles::Path(one.get()) + "/Contents/Resources");

  // A second entry is counted and retains its bundle; the first entry's bundle stays remembered.
  EXPECT_TRUE(bundleEntry(two.get()));
  EXPECT_EQ(gHooks.initCalls, 2);
  EXPECT_EQ(ModuleBundle(), one.get());
  EXPECT_EQ(Bundles::ReferenceCount(one.get()), 2);
  EXPECT_EQ(Bundles::ReferenceCount(two.get()), 2);

  EXPECT_TRUE(bundleExit());
  EXPECT_EQ(ModuleBundle(), one.get());
  EXPECT_EQ(Bundles::ReferenceCount(one.get()), 2);
  EXPECT_EQ(Bundles::ReferenceCount(two.get()), 2);

  EXPECT_TRUE(bundleExit());
  EXPECT_EQ(gHooks.exitCalls, 2);
  EXPECT_EQ(ModuleBundle(), nullptr);
  EXPECT_EQ(ModuleBundlePath(), "");
  EXPECT_EQ(ModuleResourceDirectory(), "");
  EXPECT_EQ(Bundles::ReferenceCount(one.get()), 1);
  EXPECT_EQ(Bundles::ReferenceCount(two.get()), 1);

  // An exit without its entry: the hook still runs first, then the exit is refused.
  EXPECT_FALSE(bundleExit());
  EXPECT_EQ(gHooks.exitCalls, 3);

  // The module can be entered again afterwards.
  EXPECT_TRUE(bundleEntry(two.get()));
  EXPECT_EQ(ModuleBundle(), two.get());
  EXPECT_TRUE(bundleExit());
}

TEST_F(BundleEntryTest, AFailingExitHookLeavesEverythingHeld)
{
  ASSERT_TRUE(bundleEntry(one.get()));
  gHooks.exitResult = false;
  EXPECT_FALSE(bundleExit());
  EXPECT_EQ(Bundles::ReferenceCount(one.get()), 2);
  EXPECT_EQ(ModuleBundle(), one.get());

  gHooks.exitResult = true;
  EXPECT_TRUE(bundleExit());
  EXPECT_EQ(Bundles::ReferenceCount(one.get()), 1);
}

TEST_F(BundleEntryTest, EntryAnswersWithTheInitHook)
{
  gHooks.initResult = false;
  EXPECT_FALSE(bundleEntry(one.get()));
  EXPECT_EQ(gHooks.initCalls, 1);
  gHooks.initResult = true;
  EXPECT_TRUE(bundleExit());
  EXPECT_EQ(Bundles::ReferenceCount(one.get()), 1);
}

TEST_F(BundleEntryTest, AHostsOwnBundleObjectIsNeverFollowed)
{
  // What a macOS host hands over is no bundle of the stand-in: the bundle that holds this module
  // stands for it, and this test program lies in none.
  unsigned char hostObject[64] = {};
  EXPECT_TRUE(bundleEntry(reinterpret_cast<Bundles::BundleRef>(hostObject)));
  EXPECT_EQ(ModuleBundle(), nullptr);
  EXPECT_EQ(ModuleBundlePath(), "");
  for (const unsigned char byte : hostObject) EXPECT_EQ(byte, 0);
  EXPECT_TRUE(bundleExit());
}

TEST_F(BundleEntryTest, AnEntryWithoutABundleIsCountedAlone)
{
  EXPECT_TRUE(bundleEntry(nullptr));
  EXPECT_EQ(ModuleBundle(), nullptr);
  EXPECT_EQ(ModuleBundlePath(), "");
  EXPECT_TRUE(bundleEntry(one.get()));
  EXPECT_EQ(ModuleBundle(), nullptr) << "only the first entry is remembered";
  EXPECT_TRUE(bundleExit());
  EXPECT_TRUE(bundleExit());
  EXPECT_EQ(Bundles::ReferenceCount(one.get()), 1);
  EXPECT_FALSE(bundleExit());
}
} // namespace
