// The plug-in group and its effect types as the host lists them.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "RtasHost.h"

#if defined(_WIN32)
#include <windows.h>
#endif

using namespace RtasTestHost;

using RtasGroupTest = OpenModuleTest;

TEST_F(RtasGroupTest, NamesTheMakerAndThePlugIn)
{
  EXPECT_EQ(group->ManufacturerNames(), "Kalvix\n");
  EXPECT_EQ(group->ManufacturerID(), RtasFourCC('K', 'v', 'l', 'x'));
  EXPECT_EQ(group->PlugInNames(), "KalvixLevrider\n");
  EXPECT_EQ(group->PlugInVersion(), 1);
  EXPECT_EQ(group->GroupGestalts(), std::vector<int32_t>{14});
}

TEST_F(RtasGroupTest, OneRealTimeEffectTypePerLayoutInLayoutOrder)
{
  struct Expected
  {
    int32_t typeId;
    int32_t inputStem;
    int32_t outputStem;
  };
  const Expected expected[] = {
    {RtasFourCC('E', 'F', 'N', '1'), kRtasStemMono, kRtasStemMono},     // "2-1": mono with the side-chain
    {RtasFourCC('E', 'F', 'N', '2'), kRtasStemStereo, kRtasStemStereo}, // "3-2": stereo with the side-chain
  };
  ASSERT_EQ(group->NumEffectTypes(), 2);
  for (int t = 0; t < 2; ++t)
  {
    SCOPED_TRACE(t);
    const CEffectType* type = group->EffectType(t);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->TypeID(), expected[t].typeId);
    EXPECT_EQ(type->PlugInID(), RtasFourCC('K', 'z', 'l', 'r'));
    EXPECT_EQ(type->Category(), 8192);
    EXPECT_TRUE(type->IsRealTime());
    EXPECT_EQ(type->TypeNames(), "KalvixLevrider\n");
    EXPECT_EQ(type->TypeSettings(), (std::vector<std::pair<int32_t, int32_t>>{{-1, 6}}));
    EXPECT_EQ(type->InputStem(), expected[t].inputStem);
    EXPECT_EQ(type->OutputStem(), expected[t].outputStem);
    EXPECT_EQ(type->StemThird(), 0);
    // The stems' own gestalt first, then 8, 48, 55 and, after the process creator, 5.
    EXPECT_EQ(type->Gestalts(), (std::vector<int32_t>{29, 8, 48, 55, 5}));
    EXPECT_EQ(type->Group(), group);
  }
  EXPECT_EQ(group->EffectType(2), nullptr);
}

TEST_F(RtasGroupTest, EachTypeMakesIndependentInstancesWithItsChannels)
{
  for (int t = 0; t < 2; ++t)
  {
    Instance a(group->EffectType(t));
    Instance b(group->EffectType(t));
    ASSERT_TRUE(a.Ok() && b.Ok()) << t;
    EXPECT_NE(a.process, b.process);
    EXPECT_EQ(a.process->EffectType(), group->EffectType(t));
    EXPECT_EQ(a.realTime->NumInputs(), t + 1);
    EXPECT_EQ(a.realTime->NumOutputs(), t + 1);
  }
}

TEST_F(RtasGroupTest, TheEditorViewIsRegisteredAndShowsAnInstance)
{
  EXPECT_TRUE(group->HasCustomView("IPlugDigiView"));
  EXPECT_EQ(group->CreateCustomView("SomeOtherView"), nullptr);

  Instance plug(group->EffectType(1));
  ASSERT_TRUE(plug.Ok());
  RtasCustomView* view = group->CreateCustomView("IPlugDigiView");
  ASSERT_NE(view, nullptr);
  int32_t width = 0, height = 0;
  view->GetSize(&width, &height);
  EXPECT_EQ(width, 0); // bound to no instance yet
  EXPECT_EQ(view->SetProcess(plug.process), kRtasNoError);
  view->GetSize(&width, &height);
  EXPECT_EQ(width, 480);
  EXPECT_EQ(height, 520);
  view->Release();
}

#if defined(_WIN32)
TEST_F(RtasGroupTest, TheEditorViewOpensTheEditorInsideTheHostsWindow)
{
  HWND host = CreateWindowExA(0, "STATIC", "RTAS host", WS_OVERLAPPEDWINDOW, 0, 0, 600, 600, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(host, nullptr);
  Instance plug(Type(0));
  RtasCustomView* view = group->CreateCustomView("IPlugDigiView");
  RtasCustomView* second = group->CreateCustomView("IPlugDigiView");
  ASSERT_TRUE(view && second);
  ASSERT_EQ(view->SetProcess(plug.process), kRtasNoError);
  ASSERT_EQ(second->SetProcess(plug.process), kRtasNoError);

  EXPECT_EQ(view->Open(nullptr), kRtasErrUnexpected);
  ASSERT_EQ(view->Open(host), kRtasNoError);
  HWND editor = GetWindow(host, GW_CHILD);
  ASSERT_NE(editor, nullptr);
  RECT size{};
  GetClientRect(editor, &size);
  EXPECT_EQ(size.right - size.left, 480);
  EXPECT_EQ(size.bottom - size.top, 520);
  // One window per editor: a second view waits until the first closes.
  EXPECT_EQ(second->Open(host), kRtasErrUnexpected);
  view->Close();
  EXPECT_EQ(GetWindow(host, GW_CHILD), nullptr);
  EXPECT_EQ(second->Open(host), kRtasNoError);
  second->Release(); // closes its window
  EXPECT_EQ(GetWindow(host, GW_CHILD), nullptr);
  view->Release();
  DestroyWindow(host);
}
#endif
