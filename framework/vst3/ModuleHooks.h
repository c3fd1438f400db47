#pragma once
// Called by the module entry exports; the plug-in's format code defines them.
bool ModuleInitHook();
bool ModuleExitHook();
