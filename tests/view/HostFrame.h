#pragma once
// The host's side of an editor view on Linux: the frame the view sits in and, when offered, the
// run loop. Registered handlers are recorded and run only when the test says so.
#include <vector>

#include "pluginterfaces/gui/iplugview.h"

namespace TestHost
{
using namespace Steinberg;

class HostFrame : public IPlugFrame, public Linux::IRunLoop
{
public:
  explicit HostFrame(bool offersRunLoop = true) : mOffersRunLoop(offersRunLoop) {}

  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
  uint32 PLUGIN_API addRef() override { return ++mRefs; }
  uint32 PLUGIN_API release() override { return --mRefs; }

  tresult PLUGIN_API resizeView(IPlugView* /*view*/, ViewRect* /*newSize*/) override { return kResultFalse; }

  tresult PLUGIN_API registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd) override;
  tresult PLUGIN_API unregisterEventHandler(Linux::IEventHandler* handler) override;
  tresult PLUGIN_API registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds) override;
  tresult PLUGIN_API unregisterTimer(Linux::ITimerHandler* handler) override;

  struct EventHandler
  {
    Linux::IEventHandler* handler;
    Linux::FileDescriptor fd;
  };
  struct Timer
  {
    Linux::ITimerHandler* handler;
    Linux::TimerInterval milliseconds;
  };
  const std::vector<EventHandler>& EventHandlers() const { return mEventHandlers; }
  const std::vector<Timer>& Timers() const { return mTimers; }
  uint32 Refs() const { return mRefs; }

  // Runs every timer once.
  void FireTimers();
  // Waits until a registered descriptor is readable (at most waitMs) and runs its handler;
  // false when nothing became readable.
  bool PumpEvents(int waitMs);

private:
  bool mOffersRunLoop;
  uint32 mRefs = 1;
  std::vector<EventHandler> mEventHandlers;
  std::vector<Timer> mTimers;
};
} // namespace TestHost
