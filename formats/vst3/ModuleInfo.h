#pragma once
// moduleinfo.json, the bundle's description of the module: hosts list the plug-in from it
// without loading the module. Written from the same records that the factory hands out.
#include <string>

#include "pluginterfaces/base/ipluginbase.h"

namespace ModuleInfo
{
// The module's name, version and factory information with its one class.
std::string Json(const char* moduleName, const Steinberg::PFactoryInfo& factory,
                 const Steinberg::PClassInfo2& classInfo);

// The class id as hosts print it: the 16 bytes in order, two upper-case hex digits each.
std::string ClassIdText(const Steinberg::TUID cid);
} // namespace ModuleInfo
