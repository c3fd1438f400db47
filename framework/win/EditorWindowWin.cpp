#include "EditorWindowWin.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdint>
#include <mutex>

#include "EditorPromptWin.h"
#include "IGraphics.h"
#include "lice.h"

namespace
{
constexpr wchar_t kWindowClass[] = L"IPlugWndClass";
constexpr UINT_PTR kRedrawTimer = 1;

// The class is registered for this module while any of its editor windows exists, so that the
// module leaves nothing registered behind when it is unloaded.
std::mutex gClassMutex;
int gClassUsers = 0;
HINSTANCE gClassModule = nullptr;

bool UseWindowClass(HINSTANCE module, WNDPROC windowProc)
{
  std::lock_guard<std::mutex> lock(gClassMutex);
  if (gClassUsers > 0)
  {
    if (module != gClassModule) return false;
    ++gClassUsers;
    return true;
  }
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS; // double clicks arrive as their own messages
  wc.lpfnWndProc = windowProc;
  wc.hInstance = module;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.lpszClassName = kWindowClass;
  if (!RegisterClassExW(&wc)) return false;
  gClassModule = module;
  gClassUsers = 1;
  return true;
}

void ReleaseWindowClass()
{
  std::lock_guard<std::mutex> lock(gClassMutex);
  if (gClassUsers <= 0 || --gClassUsers > 0) return;
  UnregisterClassW(kWindowClass, gClassModule);
  gClassModule = nullptr;
}

IRECT Clipped(const RECT& r, int width, int height)
{
  const IRECT area(std::max<int>(r.left, 0), std::max<int>(r.top, 0), std::min<int>(r.right, width),
                   std::min<int>(r.bottom, height));
  return area.W() > 0 && area.H() > 0 ? area : IRECT();
}

IMouseMod ModsOf(WPARAM keys)
{
  IMouseMod mod;
  mod.S = (keys & MK_SHIFT) != 0;
  mod.C = (keys & MK_CONTROL) != 0;
  mod.A = GetKeyState(VK_MENU) < 0;
  return mod;
}

// The surface holds straight RGBA with red in the lowest byte; a 32-bit DIB wants blue there.
uint32_t DibPixel(LICE_pixel p)
{
  return static_cast<uint32_t>(LICE_GETB(p)) | (static_cast<uint32_t>(LICE_GETG(p)) << 8) |
         (static_cast<uint32_t>(LICE_GETR(p)) << 16);
}
} // namespace

struct EditorWindowWin::Impl
{
  Impl(IGraphics& graphics, HINSTANCE instance) : gui(graphics), module(instance) {}

  bool Open(HWND parent);
  void Close();
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

  bool MakeDib();
  void FreeDib();
  void Tick();
  void Paint();
  void Invalidate(const IRECT& area);

  void OnButtonDown(bool left, bool doubleClick, WPARAM wParam, LPARAM lParam);
  void OnButtonUp(bool left, WPARAM wParam, LPARAM lParam);
  void OnMouseMove(WPARAM wParam, LPARAM lParam);
  bool OnWheel(WPARAM wParam, LPARAM lParam);
  void EndPress();
  void OpenPromptIfAsked();

  IGraphics& gui;
  HINSTANCE module;
  HWND window = nullptr;
  bool usesClass = false;
  HDC dibDC = nullptr;
  HBITMAP dib = nullptr;
  HGDIOBJ dibDCDefault = nullptr;
  uint32_t* dibBits = nullptr;
  std::unique_ptr<EditorPromptWin> prompt;
  // Expires when the window closes, for code that runs a message loop of its own (the menu).
  std::shared_ptr<void> alive;

  // The button of the press the editor is handling (its release ends it); a second button
  // pressed meanwhile is not passed on.
  enum Button { kNoButton, kLeft, kRight };
  Button pressed = kNoButton;
  int lastX = 0, lastY = 0;
  IMouseMod lastMod;
  int wheelRest = 0; // wheel movement short of a whole step
};

LRESULT CALLBACK EditorWindowWin::Impl::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_NCCREATE)
  {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* impl = reinterpret_cast<Impl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (impl && impl->window == nullptr && message != WM_NCDESTROY) impl->window = window;
  if (impl)
  {
    try
    {
      LRESULT result = 0;
      if (impl->Handle(message, wParam, lParam, &result)) return result;
    }
    catch (...)
    {
      // Nothing thrown may reach the host's message loop.
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

bool EditorWindowWin::Impl::MakeDib()
{
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = gui.Width();
  info.bmiHeader.biHeight = -gui.Height(); // top row first, as in the surface
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dib || !bits) return false;
  dibBits = static_cast<uint32_t*>(bits);
  dibDC = CreateCompatibleDC(nullptr);
  if (!dibDC) return false;
  dibDCDefault = SelectObject(dibDC, dib);
  return true;
}

void EditorWindowWin::Impl::FreeDib()
{
  if (dibDC)
  {
    if (dibDCDefault) SelectObject(dibDC, dibDCDefault);
    DeleteDC(dibDC);
  }
  if (dib) DeleteObject(dib);
  dibDC = nullptr;
  dibDCDefault = nullptr;
  dib = nullptr;
  dibBits = nullptr;
}

bool EditorWindowWin::Impl::Open(HWND parent)
{
  if (!parent || !IsWindow(parent)) return false;
  if (!MakeDib()) return false;
  usesClass = UseWindowClass(module, &WindowProc);
  if (!usesClass) return false;
  // Painted before it shows, so that the first paint has the whole editor.
  gui.DrawAll();
  alive = std::make_shared<char>(0);
  window = CreateWindowExW(0, kWindowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                           gui.Width(), gui.Height(), parent, nullptr, module, this);
  if (!window) return false;
  prompt = std::make_unique<EditorPromptWin>(gui, window, module);
  if (!SetTimer(window, kRedrawTimer, static_cast<UINT>(gui.TimerIntervalMs()), nullptr)) return false;
  return true;
}

void EditorWindowWin::Impl::Close()
{
  alive.reset();
  if (prompt) prompt->Close();
  prompt.reset();
  EndPress();
  if (window && IsWindow(window))
  {
    KillTimer(window, kRedrawTimer);
    DestroyWindow(window);
  }
  window = nullptr;
  FreeDib();
  if (usesClass) ReleaseWindowClass();
  usesClass = false;
  wheelRest = 0;
}

bool EditorWindowWin::Impl::Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  switch (message)
  {
    case WM_TIMER:
      if (wParam != kRedrawTimer) return false;
      Tick();
      return true;
    case WM_PAINT: Paint(); return true;
    case WM_ERASEBKGND: *result = 1; return true; // the paint covers everything
    case WM_LBUTTONDOWN: OnButtonDown(true, false, wParam, lParam); return true;
    case WM_RBUTTONDOWN: OnButtonDown(false, false, wParam, lParam); return true;
    case WM_LBUTTONDBLCLK: OnButtonDown(true, true, wParam, lParam); return true;
    case WM_RBUTTONDBLCLK: OnButtonDown(false, true, wParam, lParam); return true;
    case WM_LBUTTONUP: OnButtonUp(true, wParam, lParam); return true;
    case WM_RBUTTONUP: OnButtonUp(false, wParam, lParam); return true;
    case WM_MOUSEMOVE: OnMouseMove(wParam, lParam); return true;
    case WM_MOUSEWHEEL: return OnWheel(wParam, lParam);
    case WM_CAPTURECHANGED:
      // Another window took the mouse in the middle of a gesture: the gesture ends here.
      if (pressed != kNoButton && reinterpret_cast<HWND>(lParam) != window) EndPress();
      return true;
    case WM_CTLCOLOREDIT:
      if (HBRUSH brush = prompt ? prompt->EditColors(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam))
                                : nullptr)
      {
        *result = reinterpret_cast<LRESULT>(brush);
        return true;
      }
      return false;
    case WM_COMMAND:
      if (prompt && lParam) prompt->OnEditNotification(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      return true;
    case WM_DESTROY:
      // Also when the host destroys its window before it tells the editor.
      KillTimer(window, kRedrawTimer);
      if (prompt) prompt->Close();
      return true;
    case WM_NCDESTROY:
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      window = nullptr;
      return false;
    default: return false;
  }
}

void EditorWindowWin::Impl::Tick()
{
  if (prompt) prompt->Tick();
  IRECT area;
  if (!gui.IsDirty(&area)) return;
  gui.Draw(area);
  Invalidate(area);
}

void EditorWindowWin::Impl::Invalidate(const IRECT& area)
{
  RECT r{area.L, area.T, area.R, area.B};
  InvalidateRect(window, &r, FALSE);
}

void EditorWindowWin::Impl::Paint()
{
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (!dc) return;
  const IRECT area = Clipped(ps.rcPaint, gui.Width(), gui.Height());
  const LICE_MemBitmap* surface = gui.GetDrawBitmap();
  if (dibBits && !area.Empty() && surface->getWidth() >= gui.Width() && surface->getHeight() >= gui.Height())
  {
    GdiFlush(); // the DIB's memory is ours again
    const LICE_pixel* bits = surface->getBits();
    const size_t stride = static_cast<size_t>(gui.Width());
    for (int y = area.T; y < area.B; ++y)
    {
      const LICE_pixel* src = bits + static_cast<size_t>(y) * static_cast<size_t>(surface->getWidth());
      uint32_t* dest = dibBits + static_cast<size_t>(y) * stride;
      for (int x = area.L; x < area.R; ++x) dest[x] = DibPixel(src[x]);
    }
    BitBlt(dc, area.L, area.T, area.W(), area.H(), dibDC, area.L, area.T, SRCCOPY);
  }
  EndPaint(window, &ps);
}

void EditorWindowWin::Impl::OnButtonDown(bool left, bool doubleClick, WPARAM wParam, LPARAM lParam)
{
  // A press beside an open edit box ends the edit with what was typed, and does nothing else.
  if (prompt && prompt->IsEditOpen())
  {
    prompt->CommitEdit();
    return;
  }
  if (pressed != kNoButton) return;
  const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  IMouseMod mod = ModsOf(wParam);
  mod.L = left;
  mod.R = !left;
  // Drags go on reaching the editor outside its window until the button is released.
  if (GetCapture() != window) SetCapture(window);
  pressed = left ? kLeft : kRight;
  lastX = x;
  lastY = y;
  lastMod = mod;
  if (doubleClick) gui.OnMouseDblClick(x, y, mod);
  else gui.OnMouseDown(x, y, mod);
  // A press that opens the prompt ends there: the prompt takes the mouse or the keys from now on.
  if (gui.HasPendingPrompt())
  {
    EndPress();
    if (GetCapture() == window) ReleaseCapture();
    OpenPromptIfAsked();
  }
}

void EditorWindowWin::Impl::OnButtonUp(bool left, WPARAM wParam, LPARAM lParam)
{
  const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  if (pressed == (left ? kLeft : kRight))
  {
    IMouseMod mod = ModsOf(wParam);
    mod.L = left;
    mod.R = !left;
    pressed = kNoButton;
    gui.OnMouseUp(x, y, mod);
  }
  if (pressed == kNoButton && GetCapture() == window) ReleaseCapture();
  OpenPromptIfAsked();
}

void EditorWindowWin::Impl::OnMouseMove(WPARAM wParam, LPARAM lParam)
{
  if (pressed == kNoButton) return;
  const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  IMouseMod mod = ModsOf(wParam);
  mod.L = pressed == kLeft;
  mod.R = pressed == kRight;
  lastX = x;
  lastY = y;
  lastMod = mod;
  gui.OnMouseDrag(x, y, mod);
}

bool EditorWindowWin::Impl::OnWheel(WPARAM wParam, LPARAM lParam)
{
  // The wheel's position is on the screen; outside the editor it is the host's.
  POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ScreenToClient(window, &at);
  if (!IRECT(0, 0, gui.Width(), gui.Height()).Contains(at.x, at.y)) return false;
  // Fine-grained wheels send parts of a step; they add up to whole steps.
  wheelRest += GET_WHEEL_DELTA_WPARAM(wParam);
  const int steps = wheelRest / WHEEL_DELTA;
  wheelRest -= steps * WHEEL_DELTA;
  if (steps) gui.OnMouseWheel(at.x, at.y, ModsOf(GET_KEYSTATE_WPARAM(wParam)), steps);
  OpenPromptIfAsked();
  return true;
}

void EditorWindowWin::Impl::EndPress()
{
  if (pressed == kNoButton) return;
  pressed = kNoButton;
  gui.OnMouseUp(lastX, lastY, lastMod);
}

void EditorWindowWin::Impl::OpenPromptIfAsked()
{
  if (prompt && gui.HasPendingPrompt()) prompt->OpenIfAsked(alive);
}

EditorWindowWin::EditorWindowWin(IGraphics& graphics, HINSTANCE module)
  : mImpl(std::make_unique<Impl>(graphics, module))
{
}

EditorWindowWin::~EditorWindowWin()
{
  Close();
}

bool EditorWindowWin::Open(HWND parent)
{
  if (mImpl->window) return false;
  mImpl->Close(); // what a window the host destroyed left behind
  try
  {
    if (mImpl->Open(parent)) return true;
  }
  catch (...)
  {
    // Out of memory half way: nothing stays open.
  }
  mImpl->Close();
  return false;
}

void EditorWindowWin::Close()
{
  mImpl->Close();
}

bool EditorWindowWin::IsOpen() const
{
  return mImpl->window != nullptr;
}

HWND EditorWindowWin::Window() const
{
  return mImpl->window;
}

const wchar_t* EditorWindowWin::ClassName()
{
  return kWindowClass;
}
