// Stand-in for the host library "DAE.DLL": takes a module's open and close procedures, as Pro
// Tools' engine does, and opens and closes the module when the test asks.
#include <cstdint>

#include "HostStandInExport.h"

namespace
{
using Proc = int32_t (*)();
Proc gOpen = nullptr;
Proc gClose = nullptr;
} // namespace

extern "C" {

HOST_STAND_IN_EXPORT void SetPlugInOpenAndCloseProcs(Proc open, Proc close)
{
  gOpen = open;
  gClose = close;
}

HOST_STAND_IN_EXPORT int DaeStandIn_HasProcs()
{
  return gOpen && gClose;
}

// The module's open procedure; -1 when none was handed over.
HOST_STAND_IN_EXPORT int32_t DaeStandIn_Open()
{
  return gOpen ? gOpen() : -1;
}

HOST_STAND_IN_EXPORT int32_t DaeStandIn_Close()
{
  return gClose ? gClose() : -1;
}

HOST_STAND_IN_EXPORT void DaeStandIn_Forget()
{
  gOpen = nullptr;
  gClose = nullptr;
}

} // extern "C"
