#pragma once
// The bundle entry exports of the macOS module. The host calls bundleEntry with the plug-in's
// bundle once per load of the module and bundleExit as often; the Linux entry exports lead here
// with the bundle that holds the module.
#include <string>

#include "Bundle.h"
#include "pluginterfaces/base/fplatform.h"

extern "C" {
// Counts the entry and retains the bundle; the first entry also remembers the bundle and its path.
// Then runs ModuleInitHook and returns its answer. A reference that is not an open bundle of the
// stand-in (a macOS host's own bundle object) is never followed: the bundle that holds this module
// stands for it.
SMTG_EXPORT_SYMBOL bool bundleEntry(Bundles::BundleRef bundle);
// Runs ModuleExitHook first and returns false at once when it fails; otherwise counts the exit
// and, at the last one, releases every retained bundle. False for an exit without an entry.
SMTG_EXPORT_SYMBOL bool bundleExit();
}

// The bundle remembered at the first entry (no reference for the caller) and its folder; null and
// empty outside the first entry and the last exit.
Bundles::BundleRef ModuleBundle();
std::string ModuleBundlePath();
// Its Contents/Resources folder (empty as above).
std::string ModuleResourceDirectory();
