// The module hooks of the bundle builds (macOS, and Linux with the same layout): bundleEntry and
// bundleExit do the work around them.
#include "ModuleHooks.h"

bool ModuleInitHook()
{
  return true;
}

bool ModuleExitHook()
{
  return true;
}
