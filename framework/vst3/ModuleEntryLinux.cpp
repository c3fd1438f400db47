// The Linux module entry exports. Hosts call ModuleEntry once per load of the module and
// ModuleExit as often, in pairs.
#include <atomic>

#include "ModuleHooks.h"
#include "pluginterfaces/base/fplatform.h"

namespace
{
std::atomic<int> gModuleEntries{0};
void* gModuleHandle = nullptr;
} // namespace

extern "C" {

SMTG_EXPORT_SYMBOL bool ModuleEntry(void* sharedLibraryHandle)
{
  if (++gModuleEntries == 1) gModuleHandle = sharedLibraryHandle;
  try
  {
    return ModuleInitHook();
  }
  catch (...)
  {
    return false;
  }
}

SMTG_EXPORT_SYMBOL bool ModuleExit()
{
  try
  {
    if (!ModuleExitHook()) return false;
  }
  catch (...)
  {
    return false;
  }
  int entries = gModuleEntries.load();
  while (entries > 0 && !gModuleEntries.compare_exchange_weak(entries, entries - 1)) {}
  if (entries <= 0) return false; // an exit without its entry
  if (entries == 1) gModuleHandle = nullptr;
  return true;
}

} // extern "C"
