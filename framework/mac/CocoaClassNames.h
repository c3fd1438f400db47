#pragma once
// The framework's Cocoa classes. Objective-C has one class namespace per process, so every
// plug-in build names them with a suffix of its own: "_v" + plug-in name + "_" + format.
#include <string>

namespace CocoaClassNames
{
constexpr const char* kBaseNames[] = {"IGraphicsCocoa", "IGraphicsMenuRcvr", "IGraphicsNSMenu", "CocoaFormatter",
                                      "CustomCocoaWindow"};

// The suffix of this build.
const char* Suffix();
// A framework class's name in this build.
std::string Of(const char* baseName);
} // namespace CocoaClassNames

// Registers this build's classes, once per module; every later call does nothing.
void RegisterCocoaClasses();
