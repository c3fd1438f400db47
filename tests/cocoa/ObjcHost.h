#pragma once
// What the Cocoa test host needs of AppKit, through the Objective-C runtime's C interface (gcc's
// runtime, which GNUstep uses), so that the host itself is plain C++: the application object, a
// window and its content view, the run loop, and facts about views.
#include <string>

namespace ObjcHost
{
using Id = void*;

struct Rect
{
  double x, y, w, h;
};

Id Class(const char* name);
Id Selector(const char* name);
using Method = void (*)();
Method Lookup(Id receiver, Id selector);

// [receiver selector args...]: the method called with exactly these argument and result types.
template <class R = Id, class... A> R Send(Id receiver, const char* selector, A... args)
{
  const Id sel = Selector(selector);
  return reinterpret_cast<R (*)(Id, Id, A...)>(Lookup(receiver, sel))(receiver, sel, args...);
}

// An autorelease pool for a scope.
class Pool
{
public:
  Pool();
  ~Pool();
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

private:
  Id mPool;
};

// GNUstep's notification server (gdnc), which AppKit starts for itself, as a daemon that outlives
// the process, the first time a window becomes key: started here instead, as a child that ends with
// this process, and waited for until it answers. Does nothing where one answers already.
class NotificationServer
{
public:
  NotificationServer() = default;
  ~NotificationServer();
  NotificationServer(const NotificationServer&) = delete;
  NotificationServer& operator=(const NotificationServer&) = delete;
  bool Start(std::string* error);

private:
  int mPid = -1;
};

// The application object, made as a host makes it (never finishLaunching, which a bare X server
// never answers); false when AppKit cannot reach the display.
bool StartApplication();
// A window of the given content size with its top left corner at the screen's, in front and key.
// Its class is the host's own, so that it takes the keys without a title bar.
Id MakeWindow(int width, int height);
void CloseWindow(Id window);
Id ContentView(Id window);
// Runs the run loop, handing on every event, for the given time.
void Pump(int ms);

int SubviewCount(Id view);
Id Subview(Id view, int index);
// The frame in the coordinates of the view's superview.
Rect Frame(Id view);
std::string ClassName(Id object);
bool IsKindOf(Id object, const char* className);
Id FirstResponder(Id window);
unsigned long RetainCount(Id object);
Id Retain(Id object);
void Release(Id object);
} // namespace ObjcHost
