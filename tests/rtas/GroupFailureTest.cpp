// What the host gets when making the group or an instance fails: -7003 without memory for the
// group, a host error's own code, -7401 for anything else; nothing left behind.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <stdexcept>

#include "../vst3/CountingAllocator.h"
#include "CDAEError.h"
#include "CEffectGroup.h"
#include "PlugInMain.h"
#include "RtasHost.h"
#include "StandInFaults.h"

using namespace RtasTestHost;

namespace
{
enum EFault { kHostError, kNoMemory, kOtherError };

struct Fault
{
  const char* operation;
  EFault fault;
  RtasResult hostCode;
};
Fault gFault{};

void ThrowPlannedFault(const char* operation)
{
  if (!gFault.operation || std::strcmp(operation, gFault.operation) != 0) return;
  switch (gFault.fault)
  {
    case kHostError: throw CDAEError(gFault.hostCode);
    case kNoMemory: throw std::bad_alloc();
    case kOtherError: throw std::runtime_error("failed");
  }
}

class RtasGroupFailureTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(host.Ok());
    ASSERT_EQ(RtasModule::Group(), nullptr);
    RtasStandIn::SetFaultHook(&ThrowPlannedFault);
  }
  void TearDown() override
  {
    RtasStandIn::SetFaultHook(nullptr);
    gFault = Fault{};
    CountingAllocator::gFailAt = -1;
    // Leave the module closed for the next test.
    if (RtasModule::Group())
    {
      WinPlugInOpen(kRtasOpenKey);
      WinPlugInClose();
    }
  }
  HostLibraries host{false};
};
} // namespace

TEST_F(RtasGroupFailureTest, NoMemoryForTheGroupGives7003)
{
  CountingAllocator::gFailAt = CountingAllocator::gAllocations + 1;
  EXPECT_EQ(NewPlugIn(), kRtasErrNoPlugInGroup);
  EXPECT_EQ(RtasModule::Group(), nullptr);
}

TEST_F(RtasGroupFailureTest, AFailedFirstOpenReleasesTheResourceFileAndCountsNothing)
{
  CountingAllocator::gFailAt = CountingAllocator::gAllocations + 1;
  EXPECT_EQ(WinPlugInOpen(kRtasOpenKey), kRtasErrNoPlugInGroup);
  EXPECT_EQ(host.Registered(), 1);
  EXPECT_EQ(host.OpenResourceFiles(), 0);
  EXPECT_EQ(RtasModule::Group(), nullptr);

  // The next open is a first open again.
  CountingAllocator::gFailAt = -1;
  ASSERT_EQ(WinPlugInOpen(kRtasOpenKey), kRtasNoError);
  EXPECT_NE(RtasModule::Group(), nullptr);
  EXPECT_EQ(host.OpenResourceFiles(), 1);
  EXPECT_EQ(WinPlugInClose(), kRtasNoError);
  EXPECT_EQ(RtasModule::Group(), nullptr);
  EXPECT_EQ(host.OpenResourceFiles(), 0);
}

TEST_F(RtasGroupFailureTest, ExceptionsWhileTheGroupIsMadeGiveTheirCodes)
{
  const struct
  {
    Fault fault;
    RtasResult expected;
  } cases[] = {
    // In the group's constructor.
    {{"SetManufacturerNames", kHostError, -9042}, -9042},
    {{"SetPlugInNames", kNoMemory, 0}, kRtasErrUnexpected},
    {{"AddGroupGestalt", kOtherError, 0}, kRtasErrUnexpected},
    // While the effect types are defined.
    {{"NewEffectType", kNoMemory, 0}, kRtasErrUnexpected},
    {{"SetTypeNames", kHostError, -9043}, -9043},
    {{"SetStemFormats", kOtherError, 0}, kRtasErrUnexpected},
    {{"AttachProcessCreator", kHostError, -1}, -1},
    {{"AddEffectType", kNoMemory, 0}, kRtasErrUnexpected},
    // While the editor's view is registered.
    {{"RegisterCustomView", kOtherError, 0}, kRtasErrUnexpected},
    // A host error that claims success is still a failure.
    {{"AddGestalt", kHostError, 0}, kRtasErrUnexpected},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.fault.operation);
    gFault = c.fault;
    const long long liveBefore = CountingAllocator::gLiveBytes;
    EXPECT_EQ(NewPlugIn(), c.expected);
    EXPECT_EQ(RtasModule::Group(), nullptr);
    EXPECT_EQ(CountingAllocator::gLiveBytes, liveBefore);

    EXPECT_EQ(WinPlugInOpen(kRtasOpenKey), c.expected);
    EXPECT_EQ(host.OpenResourceFiles(), 0);
  }
  gFault = Fault{};
  EXPECT_EQ(NewPlugIn(), kRtasNoError);
  EXPECT_NE(RtasModule::Group(), nullptr);
}

TEST_F(RtasGroupFailureTest, AGroupMadeWhileTheModuleIsNotOpenIsDestroyedAtUnload)
{
  const long long liveBefore = CountingAllocator::gLiveBytes;
  ASSERT_EQ(NewPlugIn(), kRtasNoError);
  ASSERT_NE(RtasModule::Group(), nullptr);
  EXPECT_GT(CountingAllocator::gLiveBytes, liveBefore);
  RtasModule::Detach();
  EXPECT_EQ(RtasModule::Group(), nullptr);
  EXPECT_EQ(CountingAllocator::gLiveBytes, liveBefore);
}

TEST_F(RtasGroupFailureTest, AnOpenModuleKeepsItsGroupThroughAGroupCallAndClosesIt)
{
  const long long liveBefore = CountingAllocator::gLiveBytes;
  ASSERT_EQ(NewPlugIn(), kRtasNoError);
  CEffectGroup* group = RtasModule::Group();
  // The first open takes the group that is there; its close destroys it.
  ASSERT_EQ(WinPlugInOpen(kRtasOpenKey), kRtasNoError);
  EXPECT_EQ(RtasModule::Group(), group);
  EXPECT_EQ(WinPlugInClose(), kRtasNoError);
  EXPECT_EQ(RtasModule::Group(), nullptr);
  EXPECT_EQ(host.OpenResourceFiles(), 0);
  EXPECT_EQ(CountingAllocator::gLiveBytes, liveBefore);
}

TEST_F(RtasGroupFailureTest, AnInstanceThatCannotBeMadeIsNullAndLeavesNothingBehind)
{
  ASSERT_EQ(NewPlugIn(), kRtasNoError);
  CEffectType* type = RtasModule::Group()->EffectType(1);
  // Warm up: the module keeps its decoded images.
  type->MakeProcess()->Release();

  long long allocations = CountingAllocator::gAllocations;
  type->MakeProcess()->Release();
  allocations = CountingAllocator::gAllocations - allocations;
  ASSERT_GT(allocations, 10);

  for (long long failAt : {1LL, 2LL, 10LL, allocations / 3, allocations / 2, allocations})
  {
    SCOPED_TRACE(failAt);
    const long long liveBefore = CountingAllocator::gLiveBytes;
    CountingAllocator::gFailAt = CountingAllocator::gAllocations + failAt;
    CEffectProcess* process = type->MakeProcess();
    CountingAllocator::gFailAt = -1;
    if (failAt == 1)
    {
      EXPECT_EQ(process, nullptr);
    }
    if (process) process->Release();
    EXPECT_EQ(CountingAllocator::gLiveBytes, liveBefore);
  }
}
