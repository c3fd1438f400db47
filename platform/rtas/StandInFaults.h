#pragma once
// A test seam of the SDK stand-in: the group and effect-type operations first call a hook that
// a test may install to make the host or the SDK fail there (by throwing). No hook is
// installed in a module a host loads.
namespace RtasStandIn
{
using FaultHook = void (*)(const char* operation);

void SetFaultHook(FaultHook hook);
// Called at the start of each SDK operation that a failing host or allocation can interrupt.
void CheckFault(const char* operation);
} // namespace RtasStandIn
