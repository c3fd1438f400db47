// The Windows module entry: the loader's DllMain keeps this module's handle for the framework,
// whose editor reads its images from this module's resources. It succeeds on every call.
#include <windows.h>

#include "ModuleHandle.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
  // Thread calls stay on: the static run time keeps per-thread data through them.
  if (reason == DLL_PROCESS_ATTACH) gHInstance = instance;
  return TRUE;
}
