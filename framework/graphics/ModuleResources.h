#pragma once
// Where the files that ship beside the module live: the Resources folder of the bundle that
// holds it. The editor's images and fonts are looked up there.
#include <string>

// The Resources folder of the bundle that holds this module, found from the module's own path
// (whichever program loaded it); "." when the path cannot be learnt.
std::string ModuleResourceDirectory();

// The Resources folder of the bundle for a module path inside it:
// .../X.vst3/Contents/<arch>-linux/X.so -> .../X.vst3/Contents/Resources
std::string BundleResourceDirectoryOf(const std::string& modulePath);
