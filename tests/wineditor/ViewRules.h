#pragma once
// The rules of the editor's view that need no user: what it supports, its size, and how it
// attaches to and leaves host windows, checked on fresh views of the controller.
#include <string>

#include "pluginterfaces/vst/ivsteditcontroller.h"

namespace TestHost
{
// "" when every rule holds, else what broke first.
std::string CheckViewRules(Steinberg::Vst::IEditController& controller);
} // namespace TestHost
