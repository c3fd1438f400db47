#pragma once
// The module's registration with an AAX host and its other host-facing services. The module's
// exports call these; none of them lets an exception out (the exports catch what gets past).
#include "AAX_IDescription.h"

// The plug-in's description of its effects, defined by the plug-in.
AAX_Result DescribeEffect(AAX_ICollection* collection);

// Wraps the host object in a collection, has the plug-in describe itself into it and, when that
// succeeded, hands the host object's plug-in definition to the host (-20004 when it has none).
ACFRESULT AAXRegisterPlugin(IACFUnknown* hostUnknown, IACFPluginDefinition** pluginDefinition);
// The module registers no further components and no classes of its own.
ACFRESULT AAXRegisterComponent(IACFUnknown* hostUnknown, acfUInt32 index, IACFComponentDefinition** component);
ACFRESULT AAXGetClassFactory(IACFUnknown* hostUnknown, const acfCLSID& clsid, const acfIID& iid, void** factory);
// ACF_OK when no object of the module is alive, ACF_FALSE otherwise.
ACFRESULT AAXCanUnloadNow(IACFUnknown* hostUnknown);
// Keeps the host's services object from start-up to shut-down.
ACFRESULT AAXStartup(IACFUnknown* hostUnknown);
ACFRESULT AAXShutdown(IACFUnknown* hostUnknown);
ACFRESULT AAXGetSDKVersion(acfUInt64* version);

// The host's services object between start-up and shut-down, or null.
IACFUnknown* AAXHostServices();

// The interface version this layer speaks: major in the upper 32 bits.
constexpr acfUInt64 kAAXInterfaceVersion = (acfUInt64(2) << 32) | acfUInt64(0);
