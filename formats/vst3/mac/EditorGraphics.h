#pragma once
// The editor of the macOS bundle (and of the Linux bundle, which has the same layout): it finds
// its images among the resources of the bundle with this plug-in's identifier.
#include "IGraphicsMac.h"

class IPlugBase;

namespace MacBundle
{
// Also written into the bundle's Contents/Info.plist by the build.
constexpr const char* kBundleID = "com.Kalvix.vst3.KalvixLevrider";
} // namespace MacBundle

// A macOS editor of the given size and frame rate, its bundle identifier set; the caller attaches
// it to the plug-in and builds the layout on it.
IGraphicsMac* CreateEditorGraphics(IPlugBase* plug, int width, int height, int fps);
