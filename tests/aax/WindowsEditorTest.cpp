// The editor in a window of the host's, on Windows: opened in the HWND the host gives, one window
// at a time, closed when the host takes the view away.
#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "AaxTestHost.h"

using namespace AaxHost;

namespace
{
// A top-level window of the host's; null where windows cannot be made (wine without a display).
HWND MakeHostWindow()
{
  return CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW, 0, 0, 600, 600, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

HWND EditorWindowIn(HWND parent)
{
  return FindWindowExW(parent, nullptr, L"IPlugWndClass", nullptr);
}

// Runs this thread's messages (the editor window's timer among them) until done() or a timeout.
template <class F> bool PumpUntil(F&& done, DWORD timeoutMs = 3000)
{
  const DWORD start = GetTickCount();
  while (!done())
  {
    if (GetTickCount() - start > timeoutMs) return false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(5);
  }
  return true;
}
} // namespace

TEST(WindowsEditorTest, TheEditorOpensInTheHostsWindowOneViewAtATime)
{
  HWND host = MakeHostWindow();
  // Run on a display (KALVIX_AAX_WINDOWS set) it must have windows; elsewhere it may have none.
  if (!host && !std::getenv("KALVIX_AAX_WINDOWS")) GTEST_SKIP() << "no windows here";
  ASSERT_NE(host, nullptr) << "error " << GetLastError();
  Instance plug;
  ASSERT_TRUE(plug.Ok());
  Editor first(plug), second(plug);
  ASSERT_EQ(first.initResult, AAX_SUCCESS);
  ASSERT_EQ(second.initResult, AAX_SUCCESS);

  ASSERT_EQ(first.gui->SetViewContainer(AAX_eViewContainer_Type_HWND, host), AAX_SUCCESS);
  HWND editor = EditorWindowIn(host);
  ASSERT_NE(editor, nullptr);
  RECT rect{};
  GetClientRect(editor, &rect);
  EXPECT_EQ(rect.right - rect.left, 480);
  EXPECT_EQ(rect.bottom - rect.top, 520);
  // The editor shows in one window at a time.
  EXPECT_EQ(second.gui->SetViewContainer(AAX_eViewContainer_Type_HWND, host), AAX_ERROR_INVALID_VIEW_TYPE);
  EXPECT_EQ(first.gui->TimerWakeup(), AAX_SUCCESS);

  // Write mode: the fader, painted on the window's timer, sends the engine's "Gain" to the host.
  ASSERT_EQ(plug.Update("14", 1.), AAX_SUCCESS);
  const int n = 4800 * 3;
  std::vector<float> left(n), right(n), sideChain(n, 0.05f);
  for (int i = 0; i < n; ++i)
  {
    left[static_cast<size_t>(i)] = static_cast<float>(0.5 * std::sin(i * 0.031));
    right[static_cast<size_t>(i)] = static_cast<float>(0.4 * std::sin(i * 0.017));
  }
  std::vector<std::vector<float>> out(2, std::vector<float>(static_cast<size_t>(n)));
  plug.Render({left, right}, &sideChain, out, n);
  EXPECT_TRUE(PumpUntil([&] { return !plug.controller->Requests("set").empty(); }));
  const std::vector<AutomationRequest> sets = plug.controller->Requests("set");
  ASSERT_FALSE(sets.empty());
  EXPECT_EQ(sets.back().id, "19");
  EXPECT_EQ(sets.back().value, plug.Get("19"));

  ASSERT_EQ(first.gui->SetViewContainer(AAX_eViewContainer_Type_NULL, nullptr), AAX_SUCCESS);
  EXPECT_EQ(EditorWindowIn(host), nullptr);
  EXPECT_EQ(second.gui->SetViewContainer(AAX_eViewContainer_Type_HWND, host), AAX_SUCCESS);
  EXPECT_NE(EditorWindowIn(host), nullptr);
  DestroyWindow(host); // the host's window goes first; the editor lets go of it all the same
}
