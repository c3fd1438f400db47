/*
 * Reaches AppKit through gcc's Objective-C runtime, so each wrapper here is one or two messages
 * built with Send. Send looks up the method's implementation and calls it cast to the argument and
 * result types given. Two globals tie the calls together. gApplication is set by StartApplication
 * and used by Pump, so the application must be started before any pumping. gKeyWindow is set by
 * MakeWindow and cleared by CloseWindow, and Pump hands window-less key events to it. Most
 * wrappers open a Pool so that the objects AppKit autoreleases during the call are drained when it
 * returns. NotificationServer runs gdnc as a child of this process and waits until its name can be
 * found.
 */
#include "ObjcHost.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

// gcc's Objective-C runtime, declared here so that no Objective-C header reaches C++.
extern "C"
{
  void* objc_getClass(const char* name);
  void* sel_registerName(const char* name);
  // This returns the implementation rather than sending the message, which is why Send casts the
  // result to the exact function type and calls it itself.
  ObjcHost::Method objc_msg_lookup(void* receiver, void* selector);
  void* objc_allocateClassPair(void* superclass, const char* name, unsigned long extraBytes);
  void objc_registerClassPair(void* cls);
  unsigned char class_addMethod(void* cls, void* selector, ObjcHost::Method imp, const char* types);
  const char* object_getClassName(void* object);
  extern void* const NSDefaultRunLoopMode;
  extern void* NSApp; // AppKit's application object, set by sharedApplication
}

namespace ObjcHost
{
namespace
{
using Clock = std::chrono::steady_clock;
// Passed as the style mask and backing of initWithContentRect:styleMask:backing:defer: in
// MakeWindow.
constexpr unsigned long kBorderless = 0, kBufferedBacking = 2;
// All bits set, so nextEventMatchingMask matches every event type.
constexpr unsigned long kAnyEvent = 0xFFFFFFFFul;
// Compared against an event's type in Pump to pick out keyboard events.
constexpr unsigned long kKeyDown = 10, kKeyUp = 11, kFlagsChanged = 12;
constexpr unsigned char kYes = 1, kNo = 0;
constexpr const char* kWindowClass = "KalvixTestHostWindow";

Id gApplication = nullptr;
Id gKeyWindow = nullptr; // the window MakeWindow made last, until it closes

// The implementation behind both added selectors: the two parameters are the receiver and the
// selector, and the result is an unsigned char, matching the encoding "C@:".
unsigned char AlwaysYes(Id, Id)
{
  return kYes;
}

// A window without decorations, as the host's own, that still becomes key.
Id WindowClass()
{
  // Reuses the class once it is registered, so later MakeWindow calls share it instead of defining
  // it again.
  if (Id known = Class(kWindowClass)) return known;
  Id cls = objc_allocateClassPair(Class("NSWindow"), kWindowClass, 0);
  if (!cls) return nullptr;
  class_addMethod(cls, Selector("canBecomeKeyWindow"), reinterpret_cast<Method>(&AlwaysYes), "C@:");
  class_addMethod(cls, Selector("canBecomeMainWindow"), reinterpret_cast<Method>(&AlwaysYes), "C@:");
  objc_registerClassPair(cls);
  return cls;
}
} // namespace

Id Class(const char* name)
{
  return objc_getClass(name);
}

Id Selector(const char* name)
{
  return sel_registerName(name);
}

Method Lookup(Id receiver, Id selector)
{
  return objc_msg_lookup(receiver, selector);
}

namespace
{
// True when the message-port name server knows a port named GDNCServer; the pool drains the
// temporary objects that the lookup creates.
bool NotificationServerAnswers()
{
  Pool pool;
  Id names = Send(Class("NSMessagePortNameServer"), "sharedInstance");
  Id name = Send<Id, const char*>(Class("NSString"), "stringWithUTF8String:", "GDNCServer");
  return names && Send<Id, Id>(names, "portForName:", name) != nullptr;
}
} // namespace

NotificationServer::~NotificationServer()
{
  // A pid of zero or less means no child of ours is running: a server already answered, fork
  // failed, or the child was already reaped.
  if (mPid <= 0) return;
  kill(mPid, SIGTERM);
  waitpid(mPid, nullptr, 0);
}

bool NotificationServer::Start(std::string* error)
{
  // Uses a server that is already running; mPid stays -1, so the destructor ends nothing.
  if (NotificationServerAnswers()) return true;
  // Taken before fork so that the child can tell whether its parent died before prctl took effect.
  const pid_t parent = getpid();
  mPid = fork();
  if (mPid == 0)
  {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent ended before prctl ran, no death signal will ever come, so the child leaves
    // instead of running as an orphan.
    if (getppid() != parent) _exit(127);
    // --no-fork keeps gdnc in this process, so mPid is the server itself and kill reaches it.
    execlp("gdnc", "gdnc", "--no-fork", static_cast<char*>(nullptr));
    _exit(127);
  }
  if (mPid < 0)
  {
    *error = "cannot fork for gdnc";
    return false;
  }
  // It registers its name within moments; this only bounds a server that never does.
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  while (!NotificationServerAnswers())
  {
    int status = 0;
    // WNOHANG reaps a child that has already exited; clearing mPid stops the destructor from
    // signalling and waiting on a pid that is gone.
    if (waitpid(mPid, &status, WNOHANG) == mPid)
    {
      mPid = -1;
      *error = "gdnc ended at once";
      return false;
    }
    // On timeout mPid is kept, so the destructor still terminates the child.
    if (Clock::now() > deadline)
    {
      *error = "gdnc did not register its name";
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

Pool::Pool() : mPool(Send(Send(Class("NSAutoreleasePool"), "alloc"), "init")) {}

Pool::~Pool()
{
  Send<void>(mPool, "release");
}

bool StartApplication()
{
  if (gApplication) return true;
  Pool pool;
  Send(Class("NSApplication"), "sharedApplication");
  // The shared application is read from the NSApp global and not from the message's result.
  gApplication = NSApp;
  return gApplication != nullptr;
}

Id MakeWindow(int width, int height)
{
  Pool pool;
  const Rect screen = Send<Rect>(Send(Class("NSScreen"), "mainScreen"), "frame");
  // Screen coordinates count upwards from the bottom.
  const Rect content{0, screen.h - height, static_cast<double>(width), static_cast<double>(height)};
  Id window = Send<Id, Rect, unsigned long, unsigned long, unsigned char>(
    Send(WindowClass(), "alloc"), "initWithContentRect:styleMask:backing:defer:", content, kBorderless,
    kBufferedBacking, kNo);
  if (!window) return nullptr;
  // Closing then releases nothing itself, and CloseWindow's single release balances the alloc.
  Send<void, unsigned char>(window, "setReleasedWhenClosed:", kNo);
  Send<void, Id>(window, "makeKeyAndOrderFront:", nullptr);
  gKeyWindow = window;
  return window;
}

void CloseWindow(Id window)
{
  if (!window) return;
  // Cleared first, so Pump stops handing key events to a window that is closing.
  if (window == gKeyWindow) gKeyWindow = nullptr;
  Pool pool;
  Send<void>(window, "close");
  Send<void>(window, "release");
}

Id ContentView(Id window)
{
  return Send(window, "contentView");
}

void Pump(int ms)
{
  // The do-while runs at least one pass, even when ms is zero or negative.
  const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
  do
  {
    Pool pool;
    // Each wait lasts at most 10 ms, so the deadline is checked often; a continue still goes to
    // the loop's condition.
    Id until = Send<Id, double>(Class("NSDate"), "dateWithTimeIntervalSinceNow:", 0.01);
    Id event = Send<Id, unsigned long, Id, Id, unsigned char>(
      gApplication, "nextEventMatchingMask:untilDate:inMode:dequeue:", kAnyEvent, until, NSDefaultRunLoopMode, kYes);
    if (!event) continue;
    // GNUstep's application object tracks the key window only once launched, which this host never
    // does: the keys go to the host's window while it is key.
    const unsigned long type = Send<unsigned long>(event, "type");
    const bool isKey = type == kKeyDown || type == kKeyUp || type == kFlagsChanged;
    // Only key events that have no window go to the host's window, and only while it reports being
    // key; every other event goes to the application.
    if (isKey && !Send(event, "window") && gKeyWindow && Send<unsigned char>(gKeyWindow, "isKeyWindow"))
      Send<void, Id>(gKeyWindow, "sendEvent:", event);
    else
      Send<void, Id>(gApplication, "sendEvent:", event);
  } while (Clock::now() < deadline);
}

int SubviewCount(Id view)
{
  Pool pool;
  return static_cast<int>(Send<unsigned long>(Send(view, "subviews"), "count"));
}

Id Subview(Id view, int index)
{
  Pool pool;
  return Send<Id, unsigned long>(Send(view, "subviews"), "objectAtIndex:", static_cast<unsigned long>(index));
}

Rect Frame(Id view)
{
  return Send<Rect>(view, "frame");
}

std::string ClassName(Id object)
{
  // A nil object gives the text "nil" instead of a class name.
  return object ? object_getClassName(object) : "nil";
}

bool IsKindOf(Id object, const char* className)
{
  // A nil object is answered false without sending any message.
  return object && Send<unsigned char, Id>(object, "isKindOfClass:", Class(className)) != 0;
}

Id FirstResponder(Id window)
{
  return Send(window, "firstResponder");
}

unsigned long RetainCount(Id object)
{
  return Send<unsigned long>(object, "retainCount");
}

Id Retain(Id object)
{
  return Send(object, "retain");
}

void Release(Id object)
{
  Send<void>(object, "release");
}
} // namespace ObjcHost
