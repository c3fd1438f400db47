// The Linux module entry exports. Hosts call ModuleEntry once per load of the module and
// ModuleExit as often, in pairs. The bundle has the macOS layout, so both lead to the bundle entry
// exports, with the bundle that holds this module.
#include "BundleEntry.h"

extern "C" {

SMTG_EXPORT_SYMBOL bool ModuleEntry(void* /*sharedLibraryHandle*/)
{
  // What a macOS host does before it enters the bundle: open it. A module outside a bundle opens
  // none and loads all the same, without its editor images.
  Bundles::BundleHolder bundle;
  try
  {
    bundle.reset(Bundles::Open(Bundles::BundlePathOfCode(reinterpret_cast<const void*>(&ModuleEntry)).c_str()));
  }
  catch (...)
  {
    return false;
  }
  return bundleEntry(bundle.get());
}

SMTG_EXPORT_SYMBOL bool ModuleExit()
{
  return bundleExit();
}

} // extern "C"
