#include "AAX_Registration.h"

#include <mutex>

#include "AAX_VDescription.h"
#include "CACFUnknown.h"

namespace
{
std::mutex gHostServicesMutex;
IACFUnknown* gHostServices = nullptr;
} // namespace

ACFRESULT AAXRegisterPlugin(IACFUnknown* hostUnknown, IACFPluginDefinition** pluginDefinition)
{
  AAX_Result result = AAX_SUCCESS;
  {
    AAX_VCollection collection(hostUnknown);
    result = DescribeEffect(&collection);
    if (result == AAX_SUCCESS)
    {
      if (!pluginDefinition) return AAX_ERROR_NULL_OBJECT;
      *pluginDefinition = nullptr;
      IACFUnknown* host = collection.GetHostUnknown();
      void* definition = nullptr;
      if (!host || !ACFSucceeded(host->QueryInterface(IID_IACFPluginDefinition, &definition)) || !definition)
        result = AAX_ERROR_NULL_OBJECT;
      else
        *pluginDefinition = static_cast<IACFPluginDefinition*>(definition);
    }
  }
  return result;
}

ACFRESULT AAXRegisterComponent(IACFUnknown* /*hostUnknown*/, acfUInt32 /*index*/, IACFComponentDefinition** component)
{
  if (component) *component = nullptr;
  return ACF_E_NOTIMPL;
}

ACFRESULT AAXGetClassFactory(IACFUnknown* /*hostUnknown*/, const acfCLSID& /*clsid*/, const acfIID& /*iid*/,
                             void** factory)
{
  if (factory) *factory = nullptr;
  return ACF_E_CLASSNOTREG;
}

ACFRESULT AAXCanUnloadNow(IACFUnknown* /*hostUnknown*/)
{
  return CACFUnknown::LiveObjects() == 0 ? ACF_OK : ACF_FALSE;
}

ACFRESULT AAXStartup(IACFUnknown* hostUnknown)
{
  std::lock_guard<std::mutex> lock(gHostServicesMutex);
  if (hostUnknown) hostUnknown->AddRef();
  if (gHostServices) gHostServices->Release();
  gHostServices = hostUnknown;
  return ACF_OK;
}

ACFRESULT AAXShutdown(IACFUnknown* /*hostUnknown*/)
{
  std::lock_guard<std::mutex> lock(gHostServicesMutex);
  if (gHostServices) gHostServices->Release();
  gHostServices = nullptr;
  return ACF_OK;
}

ACFRESULT AAXGetSDKVersion(acfUInt64* version)
{
  if (!version) return ACF_E_POINTER;
  *version = kAAXInterfaceVersion;
  return ACF_OK;
}

IACFUnknown* AAXHostServices()
{
  std::lock_guard<std::mutex> lock(gHostServicesMutex);
  return gHostServices;
}
