#pragma once
// The one function that creates the plug-in; every format binding reaches it.
class KalvixLevrider;

// Builds one KalvixLevrider while holding the module-wide creation lock, so instances
// are constructed one after the other whichever thread asks. Exceptions from the
// allocation or the constructor reach the caller, with the memory and the lock released.
KalvixLevrider* CreatePluginInstance();
