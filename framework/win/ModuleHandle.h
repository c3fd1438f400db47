#pragma once
// The handle of the module the framework runs in, for reading that module's resources. Each
// Windows binding sets it when its module is loaded, before any plug-in instance exists.
#include <windows.h>

extern HINSTANCE gHInstance;

// The handle a binding kept, else the module that holds this code (a host that never calls the
// module's entry, InitDll, still gets the module's own resources).
HINSTANCE FrameworkModuleHandle();
