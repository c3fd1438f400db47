#include "ViewRules.h"

#include <windows.h>

#include <memory>

#include "EditorWindowWin.h"
#include "HostWindows.h"

namespace TestHost
{
namespace
{
using namespace Steinberg::Vst;

struct ViewReleaser
{
  void operator()(IPlugView* view) const
  {
    view->removed();
    view->setFrame(nullptr);
    view->release();
  }
};
using View = std::unique_ptr<IPlugView, ViewReleaser>;

struct WindowDestroyer
{
  void operator()(HWND window) const
  {
    if (IsWindow(window)) DestroyWindow(window);
  }
};
using HostWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;

int EditorWindows(HWND parent)
{
  int n = 0;
  for (HWND child = FindWindowExW(parent, nullptr, EditorWindowWin::ClassName(), nullptr); child;
       child = FindWindowExW(parent, child, EditorWindowWin::ClassName(), nullptr))
    ++n;
  return n;
}

class Checker
{
public:
  explicit Checker(IEditController& controller) : mController(controller) {}

  View NewView()
  {
    View view(mController.createView(ViewType::kEditor));
    if (view) view->setFrame(&mFrame);
    return view;
  }

  std::string Run();

private:
  IEditController& mController;
  PlugFrame mFrame;
};

#define KALVIX_EXPECT(condition, what) \
  if (!(condition)) return what

std::string Checker::Run()
{
  for (const char* name : {"", "Editor", "editor2"})
  {
    IPlugView* other = mController.createView(name);
    if (other) other->release();
    KALVIX_EXPECT(!other, std::string("a view named \"") + name + "\" was made");
  }
  KALVIX_EXPECT(!mController.createView(nullptr), "a view without a name was made");

  View view = NewView();
  KALVIX_EXPECT(view, "no editor view");
  KALVIX_EXPECT(view->isPlatformTypeSupported(kPlatformTypeHWND) == kResultTrue, "HWND is not supported");
  for (const char* type : {kPlatformTypeX11EmbedWindowID, kPlatformTypeNSView, kPlatformTypeHIView, "", "hwnd"})
    KALVIX_EXPECT(view->isPlatformTypeSupported(type) == kResultFalse, std::string("supports ") + type);
  KALVIX_EXPECT(view->isPlatformTypeSupported(nullptr) == kResultFalse, "supports no type");
  ViewRect size;
  KALVIX_EXPECT(view->getSize(&size) == kResultTrue && size.getWidth() == 480 && size.getHeight() == 520,
                "the view is not 480 x 520");
  KALVIX_EXPECT(view->canResize() == kResultFalse, "the view can resize");

  // Attaching without what it needs leaves nothing behind.
  HostWindow parent(MakeHostWindow(480, 520));
  KALVIX_EXPECT(view->attached(nullptr, kPlatformTypeHWND) == kResultFalse, "attached without a parent");
  KALVIX_EXPECT(view->attached(parent.get(), kPlatformTypeX11EmbedWindowID) == kResultFalse,
                "attached to another platform's window");
  KALVIX_EXPECT(view->attached(parent.get(), nullptr) == kResultFalse, "attached without a type");
  KALVIX_EXPECT(view->attached(reinterpret_cast<void*>(0x3FFFF0), kPlatformTypeHWND) == kResultFalse,
                "attached to a parent that is no window");
  KALVIX_EXPECT(EditorWindows(parent.get()) == 0, "a refused attach left a window");
  KALVIX_EXPECT(view->removed() == kResultOk, "removed after refused attaches");

  // Any number of times, one window each time.
  for (int round = 0; round < 5; ++round)
  {
    KALVIX_EXPECT(view->attached(parent.get(), kPlatformTypeHWND) == kResultTrue, "attached failed");
    KALVIX_EXPECT(EditorWindows(parent.get()) == 1, "not one editor window");
    KALVIX_EXPECT(view->attached(parent.get(), kPlatformTypeHWND) == kResultFalse, "attached twice");
    KALVIX_EXPECT(view->removed() == kResultOk && EditorWindows(parent.get()) == 0, "removed left a window");
  }
  KALVIX_EXPECT(view->removed() == kResultOk, "a second removal failed");

  // The editor shows in one window at a time: a second view waits until the first is removed.
  View second = NewView();
  HostWindow secondParent(MakeHostWindow(480, 520));
  KALVIX_EXPECT(view->attached(parent.get(), kPlatformTypeHWND) == kResultTrue, "first view not attached");
  KALVIX_EXPECT(second->attached(secondParent.get(), kPlatformTypeHWND) == kResultFalse,
                "a second view attached while the first shows the editor");
  KALVIX_EXPECT(EditorWindows(parent.get()) == 1, "the refused second view closed the first one's window");
  second->removed();
  KALVIX_EXPECT(EditorWindows(parent.get()) == 1, "removing the refused view closed the first one's window");
  view->removed();
  KALVIX_EXPECT(second->attached(secondParent.get(), kPlatformTypeHWND) == kResultTrue,
                "the second view not attached after the first was removed");
  second->removed();

  // A host that destroys its window before it removes the view.
  KALVIX_EXPECT(view->attached(parent.get(), kPlatformTypeHWND) == kResultTrue, "attached before the host's close");
  parent.reset();
  KALVIX_EXPECT(view->removed() == kResultOk, "removed after the host destroyed its window");
  HostWindow again(MakeHostWindow(480, 520));
  KALVIX_EXPECT(view->attached(again.get(), kPlatformTypeHWND) == kResultTrue,
                "not attached again after the host destroyed its window");
  KALVIX_EXPECT(EditorWindows(again.get()) == 1, "no editor window after attaching again");
  return "";
}
#undef KALVIX_EXPECT
} // namespace

std::string CheckViewRules(IEditController& controller)
{
  return Checker(controller).Run();
}
} // namespace TestHost
