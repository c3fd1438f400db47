// The module hooks of the Windows module: InitDll and ExitDll lead here.
#include "ModuleHooks.h"

#include "DllEntry.h"
#include "ModuleHandle.h"

bool ModuleInitHook()
{
  // The editor reads its images from this module's resources.
  gHInstance = ghInst;
  return true;
}

bool ModuleExitHook()
{
  return true;
}
