#pragma once
// A stand-in for the registration of Objective-C classes: one class namespace for the whole
// process, where a name can be taken once. Any thread may call these.
#include <string>
#include <vector>

namespace CocoaClasses
{
// Registers a class name; false when the name is empty or already taken.
bool Register(const std::string& name);
bool IsRegistered(const std::string& name);
// Every registered name, in the order of registration.
std::vector<std::string> Names();
} // namespace CocoaClasses
