#include "HostWindows.h"

#include <sstream>

#include "EditorWindowWin.h"
#include "GdiText.h"

namespace TestHost
{
namespace
{
constexpr wchar_t kHostClass[] = L"KalvixTestHost";
constexpr int kFrameWidth = 480, kFrameHeight = 520;
} // namespace

HWND MakeHostWindow(int width, int height)
{
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  if (!GetClassInfoExW(instance, kHostClass, &wc))
  {
    wc = WNDCLASSEXW{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &DefWindowProcW;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = CreateSolidBrush(RGB(255, 0, 255));
    wc.lpszClassName = kHostClass;
    RegisterClassExW(&wc);
  }
  // One top-level frame for the program's life, as a host's main window; the windows that views
  // attach to are its children, as a host's plug-in containers. (Top-level windows come and go
  // slowly under wine without a window manager.)
  static const HWND frame =
    CreateWindowExW(0, kHostClass, kHostClass, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kFrameWidth,
                    kFrameHeight, nullptr, nullptr, instance, nullptr);
  if (!frame) return nullptr;
  SetForegroundWindow(frame);
  const HWND window = CreateWindowExW(0, kHostClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                      0, 0, width, height, frame, nullptr, instance, nullptr);
  if (window)
  {
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetFocus(window);
  }
  return window;
}

std::string ClassOf(HWND window)
{
  wchar_t name[128] = {};
  if (!window || !GetClassNameW(window, name, 128)) return "none";
  return Narrow(name);
}

std::string OpenMenuFacts()
{
  // "#32768" is the class of the system's pop-up menus.
  const HWND menuWindow = FindWindowW(L"#32768", nullptr);
  if (!menuWindow || !IsWindowVisible(menuWindow)) return "none";
  const HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
  if (!menu) return "none";
  const int n = GetMenuItemCount(menu);
  int checked = -1;
  std::ostringstream items;
  for (int i = 0; i < n; ++i)
  {
    if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) checked = i;
    RECT r{};
    GetMenuItemRect(nullptr, menu, static_cast<UINT>(i), &r);
    items << " " << r.left << " " << r.top << " " << r.right << " " << r.bottom;
  }
  return std::to_string(n) + " " + std::to_string(checked) + items.str();
}

bool WindowClassRegistered(HMODULE module)
{
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  return module && GetClassInfoExW(module, EditorWindowWin::ClassName(), &wc);
}

tresult PLUGIN_API PlugFrame::queryInterface(const TUID iid, void** obj)
{
  if (FUnknownPrivate::iidEqual(iid, IPlugFrame::iid) || FUnknownPrivate::iidEqual(iid, FUnknown::iid))
  {
    addRef();
    *obj = static_cast<IPlugFrame*>(this);
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}
} // namespace TestHost
