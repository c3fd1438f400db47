#include "IGraphicsMac.h"

#include <string>

#include "Bundle.h"
#include "IBitmap.h"
#include "CocoaClassNames.h"

IGraphicsMac::IGraphicsMac(IPlugBase* plug, int width, int height, int fps) : IGraphics(plug, width, height, fps)
{
  RegisterCocoaClasses();
}

bool IGraphicsMac::OSLoadBitmap(int /*resourceId*/, const char* path, LICE_MemBitmap* out)
{
  std::string name(path ? path : "");
  const size_t slash = name.find_last_of('/');
  if (slash != std::string::npos) name.erase(0, slash + 1);
  if (!HasPngExtension(name)) return false;
  name.erase(name.find_last_of('.'));

  const Bundles::BundleHolder bundle(Bundles::FindByIdentifier(mBundleID.Get()));
  if (!bundle) return false;
  const std::string file = Bundles::ResourcePath(bundle.get(), name.c_str(), "png");
  return !file.empty() && LICE_LoadPNG(file.c_str(), out);
}
