#pragma once
// The records that describe the module and its one class to the host.
#include "pluginterfaces/base/ipluginbase.h"

namespace PluginInfo
{
constexpr const char* kVendorUrl = "https://www.kalvix.example";
constexpr const char* kVendorEmail = "mailto:support@kalvix.example";
constexpr const char* kSubCategories = "Fx|Tools";
constexpr const char* kSdkVersion = "VST 3.5.2";

Steinberg::PFactoryInfo MakeFactoryInfo();
Steinberg::PClassInfo2 MakeClassInfo();
} // namespace PluginInfo
