#include "StandInFaults.h"

#include <atomic>

namespace
{
std::atomic<RtasStandIn::FaultHook> gHook{nullptr};
}

void RtasStandIn::SetFaultHook(FaultHook hook)
{
  gHook = hook;
}

void RtasStandIn::CheckFault(const char* operation)
{
  if (FaultHook hook = gHook.load()) hook(operation);
}
