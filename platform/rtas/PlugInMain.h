#pragma once
// Stand-in for the SDK's module entry: how the host opens a module and reaches its plug-in
// group. The host library "DAE.DLL" may take the module's open and close procedures (then it
// opens the module when it wants); otherwise the module opens itself when it is loaded.
#include <cstdint>

#include "RtasTypes.h"

class CEffectGroup;

// Defined by the plug-in: makes its group, or null when no memory was obtained.
CEffectGroup* CreatePluginGroup();

#if defined(_WIN32)
#define RTAS_EXPORT // named in the module's .def file
#else
#define RTAS_EXPORT __attribute__((visibility("default")))
#endif

using RtasOpenProc = int32_t (*)();
using RtasCloseProc = int32_t (*)();
// What DAE.DLL exports to take a module's open and close procedures.
using RtasSetOpenAndCloseProcs = void (*)(RtasOpenProc open, RtasCloseProc close);
constexpr const char* kRtasDaeLibrary = "DAE.DLL";
constexpr const char* kRtasSetOpenAndCloseProcs = "SetPlugInOpenAndCloseProcs";

// The value WinPlugInOpen takes to open the module.
constexpr int32_t kRtasOpenKey = 73;
// The longest module path the resource file is named after.
constexpr int kRtasMaxModulePath = 256;

// What the host reaches the module's group by.
struct RtasRoutineDescriptor
{
  int32_t size;
  CEffectGroup* (*plugInGroup)(); // null while the module is not open
};

namespace RtasModule
{
// Process attach: keeps the handle, hands the open and close procedures to DAE.DLL or opens the
// module at once. False fails the load.
bool Attach(void* moduleHandle);
// Process detach: closes the module when it opened itself at attach, and destroys a group that
// no open holds (one made by NewPlugIn while the module was not open).
void Detach();
// The handle kept at attach.
void* Handle();
// The module's plug-in group; null while the module is not open.
CEffectGroup* Group();
} // namespace RtasModule

extern "C" {
RTAS_EXPORT RtasResult NewPlugIn();
RTAS_EXPORT RtasResult WinPlugInOpen(int32_t key);
RTAS_EXPORT RtasResult WinPlugInClose();
RTAS_EXPORT const RtasRoutineDescriptor* _PI_GetRoutineDescriptor();
}
