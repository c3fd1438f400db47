#include "HostFrame.h"

#include <poll.h>

#include <cstring>

namespace TestHost
{
tresult PLUGIN_API HostFrame::queryInterface(const TUID iid, void** obj)
{
  if (!obj) return kInvalidArgument;
  *obj = nullptr;
  if (FUnknownPrivate::iidEqual(iid, IPlugFrame::iid) || FUnknownPrivate::iidEqual(iid, FUnknown::iid))
    *obj = static_cast<IPlugFrame*>(this);
  else if (mOffersRunLoop && FUnknownPrivate::iidEqual(iid, Linux::IRunLoop::iid))
    *obj = static_cast<Linux::IRunLoop*>(this);
  if (!*obj) return kNoInterface;
  addRef();
  return kResultOk;
}

tresult PLUGIN_API HostFrame::registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
  if (!handler || fd < 0) return kInvalidArgument;
  mEventHandlers.push_back({handler, fd});
  return kResultTrue;
}

tresult PLUGIN_API HostFrame::unregisterEventHandler(Linux::IEventHandler* handler)
{
  for (auto it = mEventHandlers.begin(); it != mEventHandlers.end(); ++it)
    if (it->handler == handler)
    {
      mEventHandlers.erase(it);
      return kResultTrue;
    }
  return kInvalidArgument;
}

tresult PLUGIN_API HostFrame::registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds)
{
  if (!handler || milliseconds == 0) return kInvalidArgument;
  mTimers.push_back({handler, milliseconds});
  return kResultTrue;
}

tresult PLUGIN_API HostFrame::unregisterTimer(Linux::ITimerHandler* handler)
{
  for (auto it = mTimers.begin(); it != mTimers.end(); ++it)
    if (it->handler == handler)
    {
      mTimers.erase(it);
      return kResultTrue;
    }
  return kInvalidArgument;
}

void HostFrame::FireTimers()
{
  const std::vector<Timer> timers = mTimers; // a handler may unregister itself
  for (const Timer& timer : timers) timer.handler->onTimer();
}

bool HostFrame::PumpEvents(int waitMs)
{
  const std::vector<EventHandler> handlers = mEventHandlers;
  std::vector<pollfd> fds;
  for (const EventHandler& h : handlers) fds.push_back({h.fd, POLLIN, 0});
  if (fds.empty() || poll(fds.data(), fds.size(), waitMs) <= 0) return false;
  for (size_t i = 0; i < fds.size(); ++i)
    if (fds[i].revents & POLLIN) handlers[i].handler->onFDIsSet(handlers[i].fd);
  return true;
}
} // namespace TestHost
