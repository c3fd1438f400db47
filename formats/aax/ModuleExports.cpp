// The module's exports, the host's way in. Each one catches whatever is thrown beneath it and
// answers ACF_E_UNEXPECTED instead.
#include "AAX_Registration.h"

#if defined(_WIN32)
#define KALVIX_AAX_EXPORT extern "C" __declspec(dllexport)
#else
#define KALVIX_AAX_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace
{
template <class F> ACFRESULT Guarded(F&& call)
{
  try
  {
    return call();
  }
  catch (...)
  {
    return ACF_E_UNEXPECTED;
  }
}
} // namespace

KALVIX_AAX_EXPORT ACFRESULT ACFRegisterPlugin(IACFUnknown* hostUnknown, IACFPluginDefinition** pluginDefinition)
{
  return Guarded([&] { return AAXRegisterPlugin(hostUnknown, pluginDefinition); });
}

KALVIX_AAX_EXPORT ACFRESULT ACFRegisterComponent(IACFUnknown* hostUnknown, acfUInt32 index,
                                                 IACFComponentDefinition** component)
{
  return Guarded([&] { return AAXRegisterComponent(hostUnknown, index, component); });
}

KALVIX_AAX_EXPORT ACFRESULT ACFGetClassFactory(IACFUnknown* hostUnknown, const acfCLSID& clsid, const acfIID& iid,
                                               void** factory)
{
  return Guarded([&] { return AAXGetClassFactory(hostUnknown, clsid, iid, factory); });
}

KALVIX_AAX_EXPORT ACFRESULT ACFCanUnloadNow(IACFUnknown* hostUnknown)
{
  return Guarded([&] { return AAXCanUnloadNow(hostUnknown); });
}

KALVIX_AAX_EXPORT ACFRESULT ACFStartup(IACFUnknown* hostUnknown)
{
  return Guarded([&] { return AAXStartup(hostUnknown); });
}

KALVIX_AAX_EXPORT ACFRESULT ACFShutdown(IACFUnknown* hostUnknown)
{
  return Guarded([&] { return AAXShutdown(hostUnknown); });
}

KALVIX_AAX_EXPORT ACFRESULT ACFGetSDKVersion(acfUInt64* version)
{
  return Guarded([&] { return AAXGetSDKVersion(version); });
}
