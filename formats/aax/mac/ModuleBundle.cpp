// The bundle that holds the module stays open while the module is loaded, as a macOS host keeps
// it: the editor finds its images in it by the bundle's identifier. A module outside a bundle
// loads all the same, without its editor images.
#include "Bundle.h"

namespace
{
Bundles::BundleRef OpenOwnBundle()
{
  try
  {
    return Bundles::Open(Bundles::BundlePathOfCode(reinterpret_cast<const void*>(&OpenOwnBundle)).c_str());
  }
  catch (...)
  {
    return nullptr;
  }
}

const Bundles::BundleHolder gOwnBundle(OpenOwnBundle());
} // namespace
