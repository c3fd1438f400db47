// The Windows module entry: the loader's DllMain keeps this module's handle; hosts call InitDll
// right after loading the module and ExitDll before unloading it. Nothing thrown here may reach
// the host: a 32-bit host aborts on an exception that crosses into it.
#include "DllEntry.h"

#include "ModuleHooks.h"
#include "pluginterfaces/base/fplatform.h"

HINSTANCE ghInst = nullptr;

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
  if (reason == DLL_PROCESS_ATTACH) ghInst = instance;
  return TRUE;
}

SMTG_EXPORT_SYMBOL bool PLUGIN_API InitDll()
{
  try
  {
    return ModuleInitHook();
  }
  catch (...)
  {
    return false;
  }
}

SMTG_EXPORT_SYMBOL bool PLUGIN_API ExitDll()
{
  try
  {
    return ModuleExitHook();
  }
  catch (...)
  {
    return false;
  }
}

} // extern "C"
