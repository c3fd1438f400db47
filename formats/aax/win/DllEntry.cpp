// The Windows module entry: the loader's DllMain keeps this module's handle for the framework,
// whose editor reads its images from this module's resources. It succeeds on every call.
#include <windows.h>

#include "ModuleHandle.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
  if (reason == DLL_PROCESS_ATTACH)
  {
    gHInstance = instance;
    // No per-thread work here: spare the host's threads the calls.
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}
