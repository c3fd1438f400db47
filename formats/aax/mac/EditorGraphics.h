#pragma once
// The editor of the AAX bundle builds (the native one the tests load; a macOS one would be the
// same): it finds its images among the resources of the bundle with the effect's identifier.
#include "IGraphicsMac.h"

class IPlugBase;

namespace MacBundle
{
// Also written into the native bundle's Contents/Info.plist by the build.
constexpr const char* kBundleID = "com.Kalvix.aax.KalvixLevrider";
} // namespace MacBundle

// An editor of the given size and frame rate, its bundle identifier set; the caller attaches it to
// the plug-in and builds the layout on it.
IGraphicsMac* CreateEditorGraphics(IPlugBase* plug, int width, int height, int fps);
