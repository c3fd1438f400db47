// A small Windows host for the editor tests under wine. It loads the VST3 bundle as a host does
// ($KALVIX_VST3_MODULE, else the bundle of this build), opens the editor's view in a window of its
// own at the top left corner of the screen, and answers one command per line on its standard
// input, so that a test on the X server's side can click with the X tools, look at the screen and
// ask what the plug-in made of it. Every answer is one line, "ok ..." or "error ...":
//   open | close | window | focus | editbox | menu | sync | classes
//     (editbox: the box's rectangle, its selection's start and end, its text)
//   get <id> | plain <id> | set <id> <normalised> | edits <id>
//   render <png path>     the same editor built in this program, in the plug-in's current state
//   audio start | audio stop | blocks
//   views                 the view's attach rules, checked here
//   small open | small close | small get <idx> | small kinds <idx>    (the small prompt editor)
//   quit
// Commands are handled on the user-interface thread, also while a menu runs its own loop.
#include <windows.h>

#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "CreatePluginInstance.h"
#include "EditorWindowWin.h"
#include "GdiText.h"
#include "HostAudio.h"
#include "HostObjects.h"
#include "HostWindows.h"
#include "IGraphics.h"
#include "KalvixLevrider.h"
#include "ModuleHandle.h"
#include "PluginHost.h"
#include "PromptPlug.h"
#include "ViewRules.h"
#include "lice.h"

using namespace TestHost;

namespace
{
constexpr UINT kCommandMessage = WM_APP + 1;
constexpr UINT_PTR kSyncTimer = 7;
constexpr UINT kSyncMs = 120; // three of the editor's timer periods

std::mutex gCommandsMutex;
std::deque<std::string> gCommands;
bool gInputEnded = false;

void Reply(const std::string& line)
{
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

std::string Hex(const void* handle)
{
  char text[32];
  std::snprintf(text, sizeof(text), "%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(handle)));
  return text;
}

std::string Number(double value)
{
  char text[40];
  std::snprintf(text, sizeof(text), "%.17g", value);
  return text;
}

// Reads the commands on a thread of their own and hands them to the window's thread.
void ReadCommands(HWND commandWindow)
{
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  std::string line;
  char buffer[256];
  DWORD got = 0;
  while (ReadFile(input, buffer, sizeof(buffer), &got, nullptr) && got > 0)
  {
    for (DWORD i = 0; i < got; ++i)
    {
      if (buffer[i] == '\r') continue;
      if (buffer[i] != '\n')
      {
        line.push_back(buffer[i]);
        continue;
      }
      {
        std::lock_guard<std::mutex> lock(gCommandsMutex);
        gCommands.push_back(line);
      }
      line.clear();
      PostMessageW(commandWindow, kCommandMessage, 0, 0);
    }
  }
  {
    std::lock_guard<std::mutex> lock(gCommandsMutex);
    gInputEnded = true;
  }
  PostMessageW(commandWindow, kCommandMessage, 0, 0);
}

struct ReferenceReleaser
{
  void operator()(KalvixLevrider* plug) const
  {
    plug->terminate();
    plug->release();
  }
};

class EditorHost
{
public:
  explicit EditorHost(HWND commandWindow) : mCommandWindow(commandWindow) {}
  ~EditorHost()
  {
    mAudio.Stop();
    CloseSmall();
    CloseEditor();
  }

  bool Load(std::string* error)
  {
    if (!SharedModule().Loaded())
    {
      *error = SharedModule().Error();
      return false;
    }
    mInstance = std::make_unique<Instance>(&mApp);
    if (!mInstance->Ok() || mInstance->controller->setComponentHandler(&mHandler) != kResultTrue)
    {
      *error = "the plug-in was not created and initialised";
      return false;
    }
    return true;
  }

  // Runs one command; false when the host should end.
  bool Run(const std::string& line);
  void OnSyncTimer()
  {
    KillTimer(mCommandWindow, kSyncTimer);
    Reply("ok");
  }

private:
  std::string Open();
  std::string Close();
  std::string WindowFacts();
  std::string EditBox();
  std::string Render(const std::string& path);
  std::string Small(std::istringstream& args);
  void CloseEditor();
  void CloseSmall();
  HWND EditorWindow() const
  {
    return mParent ? FindWindowExW(mParent, nullptr, EditorWindowWin::ClassName(), nullptr) : nullptr;
  }

  HWND mCommandWindow;
  HostApplication mApp;
  ComponentHandler mHandler;
  PlugFrame mFrame;
  std::unique_ptr<Instance> mInstance;
  HostAudio mAudio;
  HWND mParent = nullptr;
  IPlugView* mView = nullptr;
  std::unique_ptr<KalvixLevrider, ReferenceReleaser> mReference;
  std::unique_ptr<PromptPlug> mSmall;
  std::unique_ptr<EditorWindowWin> mSmallWindow;
  HWND mSmallParent = nullptr;
};

bool EditorHost::Run(const std::string& line)
{
  std::istringstream args(line);
  std::string command;
  args >> command;
  int id = -1;
  if (command == "quit") return false;
  if (command == "open") Reply(Open());
  else if (command == "close") Reply(Close());
  else if (command == "window") Reply(WindowFacts());
  else if (command == "focus") Reply("ok " + ClassOf(GetFocus()));
  else if (command == "editbox") Reply(EditBox());
  else if (command == "menu") Reply("ok " + OpenMenuFacts());
  else if (command == "sync") SetTimer(mCommandWindow, kSyncTimer, kSyncMs, nullptr); // answered by the timer
  else if (command == "classes")
    Reply(std::string("ok ") + (WindowClassRegistered(GetModuleHandleW(L"KalvixLevrider.vst3")) ? "1" : "0"));
  else if (command == "get" && (args >> id)) Reply("ok " + Number(mInstance->Get(static_cast<ParamID>(id))));
  else if (command == "plain" && (args >> id)) Reply("ok " + Number(mInstance->Plain(static_cast<ParamID>(id))));
  else if (command == "set" && (args >> id))
  {
    double value = 0.;
    args >> value;
    Reply(mInstance->controller->setParamNormalized(static_cast<ParamID>(id), value) == kResultTrue ? "ok"
                                                                                                      : "error set");
  }
  else if (command == "edits" && (args >> id))
  {
    std::string kinds;
    for (const Edit& edit : mHandler.Edits())
      if (edit.id == static_cast<ParamID>(id)) kinds += edit.kind;
    Reply("ok " + kinds);
  }
  else if (command == "render")
  {
    std::string path;
    std::getline(args >> std::ws, path);
    Reply(Render(path));
  }
  else if (command == "audio")
  {
    std::string what;
    args >> what;
    if (what == "start") Reply(mAudio.Start(*mInstance) ? "ok" : "error the plug-in refused the set-up");
    else Reply("ok " + std::to_string(mAudio.Stop()) + " " + std::to_string(mAudio.Failures()));
  }
  else if (command == "blocks") Reply("ok " + std::to_string(mAudio.Blocks()));
  else if (command == "views")
  {
    const std::string failure = CheckViewRules(*mInstance->controller);
    Reply(failure.empty() ? "ok" : "error " + failure);
  }
  else if (command == "small") Reply(Small(args));
  else Reply("error unknown command: " + line);
  return true;
}

std::string EditorHost::Open()
{
  if (mView) return "error already open";
  mView = mInstance->controller->createView(ViewType::kEditor);
  if (!mView) return "error no editor view";
  ViewRect size;
  mView->getSize(&size);
  mParent = MakeHostWindow(size.getWidth(), size.getHeight());
  mView->setFrame(&mFrame);
  const tresult attached = mView->attached(mParent, kPlatformTypeHWND);
  if (attached != kResultTrue)
  {
    CloseEditor();
    return "error attached answered " + std::to_string(attached);
  }
  return "ok " + Hex(EditorWindow());
}

std::string EditorHost::Close()
{
  if (!mView) return "error not open";
  const tresult removed = mView->removed();
  const HWND left = EditorWindow();
  CloseEditor();
  if (removed != kResultOk) return "error removed answered " + std::to_string(removed);
  return left ? "error the editor's window is still there" : "ok";
}

void EditorHost::CloseEditor()
{
  if (mView)
  {
    mView->removed();
    mView->setFrame(nullptr);
    mView->release();
  }
  mView = nullptr;
  if (mParent) DestroyWindow(mParent);
  mParent = nullptr;
}

std::string EditorHost::WindowFacts()
{
  const HWND editor = EditorWindow();
  if (!editor) return "error no editor window";
  RECT r{};
  GetWindowRect(editor, &r);
  MapWindowPoints(HWND_DESKTOP, mParent, reinterpret_cast<POINT*>(&r), 2);
  const LONG_PTR style = GetWindowLongPtrW(editor, GWL_STYLE);
  std::ostringstream facts;
  facts << "ok " << ClassOf(editor) << " " << r.left << " " << r.top << " " << (r.right - r.left) << " "
        << (r.bottom - r.top) << " child=" << ((style & WS_CHILD) ? 1 : 0)
        << " visible=" << (IsWindowVisible(editor) ? 1 : 0) << " parent=" << (GetParent(editor) == mParent ? 1 : 0);
  return facts.str();
}

std::string EditorHost::EditBox()
{
  const HWND editor = mSmallWindow && mSmallWindow->IsOpen() ? mSmallWindow->Window() : EditorWindow();
  const HWND edit = editor ? FindWindowExW(editor, nullptr, L"Edit", nullptr) : nullptr;
  if (!edit) return "ok none";
  RECT r{};
  GetWindowRect(edit, &r);
  MapWindowPoints(HWND_DESKTOP, editor, reinterpret_cast<POINT*>(&r), 2);
  wchar_t text[64] = {};
  GetWindowTextW(edit, text, 64);
  DWORD selStart = 0, selEnd = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart), reinterpret_cast<LPARAM>(&selEnd));
  std::ostringstream facts;
  facts << "ok " << r.left << " " << r.top << " " << r.right << " " << r.bottom << " " << selStart << " " << selEnd
        << " " << Narrow(text);
  return facts.str();
}

std::string EditorHost::Render(const std::string& path)
{
  if (!mReference)
  {
    mReference.reset(CreatePluginInstance());
    if (!mReference || mReference->initialize(&mApp) != kResultOk) return "error no reference plug-in";
  }
  MemoryStream state;
  if (mInstance->controller->getState(&state) != kResultOk) return "error getState";
  state.Rewind();
  if (static_cast<IEditController*>(mReference.get())->setState(&state) != kResultOk) return "error setState";
  IGraphics* gui = mReference->GetGUI();
  gui->DrawAll();
  return LICE_WritePNG(path.c_str(), gui->GetDrawBitmap()) ? "ok" : "error cannot write " + path;
}

std::string EditorHost::Small(std::istringstream& args)
{
  std::string what;
  int idx = -1;
  args >> what;
  if (what == "open")
  {
    if (mSmallWindow) return "error already open";
    mSmall = std::make_unique<PromptPlug>();
    mSmallParent = MakeHostWindow(PromptPlug::kW, PromptPlug::kH);
    mSmallWindow = std::make_unique<EditorWindowWin>(*mSmall->GetGUI(), GetModuleHandleW(nullptr));
    if (!mSmallWindow->Open(mSmallParent))
    {
      CloseSmall();
      return "error the window did not open";
    }
    return "ok " + Hex(mSmallWindow->Window());
  }
  if (what == "close")
  {
    CloseSmall();
    return "ok";
  }
  if (!mSmall) return "error not open";
  if (what == "get" && (args >> idx) && mSmall->GetParam(idx)) return "ok " + Number(mSmall->GetParam(idx)->Value());
  if (what == "kinds" && (args >> idx)) return "ok " + mSmall->Kinds(idx);
  return "error unknown small command";
}

void EditorHost::CloseSmall()
{
  mSmallWindow.reset();
  if (mSmallParent) DestroyWindow(mSmallParent);
  mSmallParent = nullptr;
  mSmall.reset();
}

EditorHost* gHost = nullptr;

LRESULT CALLBACK CommandWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_TIMER && wParam == kSyncTimer && gHost)
  {
    gHost->OnSyncTimer();
    return 0;
  }
  if (message != kCommandMessage || !gHost) return DefWindowProcW(window, message, wParam, lParam);
  for (;;)
  {
    std::string line;
    {
      std::lock_guard<std::mutex> lock(gCommandsMutex);
      if (gCommands.empty())
      {
        if (gInputEnded) PostQuitMessage(0);
        return 0;
      }
      line = gCommands.front();
      gCommands.pop_front();
    }
    if (!gHost->Run(line))
    {
      PostQuitMessage(0);
      return 0;
    }
  }
}
} // namespace

int main()
{
  // The reference editor of this program reads its images from this program's resources.
  gHInstance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = &CommandWindowProc;
  wc.hInstance = gHInstance;
  wc.lpszClassName = L"KalvixTestHostCommands";
  RegisterClassExW(&wc);
  const HWND commandWindow =
    CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, gHInstance, nullptr);
  if (!commandWindow)
  {
    Reply("error no command window");
    return 1;
  }

  int exitCode = 0;
  {
    EditorHost host(commandWindow);
    std::string error;
    if (!host.Load(&error))
    {
      Reply("error " + error);
      return 1;
    }
    gHost = &host;
    std::thread reader(ReadCommands, commandWindow);
    reader.detach(); // it ends with the standard input or with the process
    Reply("ok ready");

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
    {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    gHost = nullptr;
    exitCode = static_cast<int>(msg.wParam);
  }
  DestroyWindow(commandWindow);
  return exitCode;
}
