#pragma once
// The macOS editor: finds its images among the resources of the bundle with its bundle
// identifier. Drawing, controls and the mouse are the editor's own; the window it is shown in
// belongs to the platform's view (on Linux, the X11 window of the VST3 view).
#include "IGraphics.h"
#include "WDL/wdlstring.h"

class IGraphicsMac : public IGraphics
{
public:
  IGraphicsMac(IPlugBase* plug, int width, int height, int fps = 0);

  // Set before the first image loads: the images come from the bundle with this identifier.
  void SetBundleID(const char* bundleID) { mBundleID.Set(bundleID); }
  const char* GetBundleID() const { return mBundleID.Get(); }

protected:
  // The name must end in ".png" (any letter case); its last path component without the extension
  // names the bundle's resource of type "png". No image when no open bundle has the identifier or
  // the bundle holds no such resource.
  bool OSLoadBitmap(int resourceId, const char* path, LICE_MemBitmap* out) override;

private:
  WDL_String mBundleID;
};
