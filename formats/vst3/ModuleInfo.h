#pragma once
// moduleinfo.json, the bundle's description of the module: hosts list the plug-in from it
// without loading the module. Written from the same records that the factory hands out.
#include <string>

#include "ClassId.h"
#include "pluginterfaces/base/ipluginbase.h"

namespace ModuleInfo
{
// The module's name, version and factory information with its one class, whose class id is in the
// given layout (the target platform's: see ClassId.h).
std::string Json(const char* moduleName, const Steinberg::PFactoryInfo& factory,
                 const Steinberg::PClassInfo2& classInfo, ClassId::Layout layout);

// The class id as hosts print it: its GUID text without dashes, 32 upper-case hex digits. A COM
// layout's first three fields are numbers stored least significant byte first, so one class id
// has the same text on every platform.
std::string ClassIdText(const Steinberg::TUID cid, ClassId::Layout layout);
} // namespace ModuleInfo
