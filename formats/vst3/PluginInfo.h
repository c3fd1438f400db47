#pragma once
// The records that describe the module and its one class to the host.
#include "ClassId.h"
#include "pluginterfaces/base/ipluginbase.h"

namespace PluginInfo
{
constexpr const char* kVendorUrl = "https://www.kalvix.example";
constexpr const char* kVendorEmail = "mailto:support@kalvix.example";
constexpr const char* kSubCategories = "Fx|Tools";
constexpr const char* kSdkVersion = "VST 3.5.2";

Steinberg::PFactoryInfo MakeFactoryInfo();
// The class id in the given layout: the module's own platform's, or a target's (moduleinfo.json of
// a cross build).
Steinberg::PClassInfo2 MakeClassInfo(ClassId::Layout layout = ClassId::kNativeLayout);
} // namespace PluginInfo
