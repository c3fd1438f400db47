#pragma once
// The Windows module entry.
#include <windows.h>

// This module's instance handle, kept by DllMain when the module is loaded into a process.
extern HINSTANCE ghInst;
