// The module's side of the VST3 entry: the factory, the class's create function and the
// module hooks. Nothing thrown here may reach the host.
#include <mutex>

#include "CreatePluginInstance.h"
#include "KalvixLevrider.h"
#include "ModuleHooks.h"
#include "PluginFactory.h"
#include "PluginInfo.h"

#if defined(_WIN32)
#include "ModuleHandle.h"
#include "win/DllEntry.h"
#endif

using namespace Steinberg;

bool ModuleInitHook()
{
#if defined(_WIN32)
  // The editor reads its images from this module's resources.
  gHInstance = ghInst;
#endif
  return true;
}

bool ModuleExitHook()
{
  return true;
}

FUnknown* CreateProcessorInstance(void* /*context*/)
{
  try
  {
    KalvixLevrider* plug = CreatePluginInstance();
    return static_cast<Vst::IAudioProcessor*>(plug);
  }
  catch (...)
  {
    return nullptr;
  }
}

extern "C" SMTG_EXPORT_SYMBOL IPluginFactory* PLUGIN_API GetPluginFactory()
{
  try
  {
    if (gPluginFactory)
    {
      gPluginFactory->addRef();
      return gPluginFactory;
    }
    // Built once per module load; a later factory reuses them.
    static const PFactoryInfo factoryInfo = PluginInfo::MakeFactoryInfo();
    static const PClassInfo2 classInfo = PluginInfo::MakeClassInfo();

    auto* factory = new CPluginFactory(factoryInfo);
    factory->registerClass(&classInfo, CreateProcessorInstance, nullptr);
    gPluginFactory = factory;
    return factory;
  }
  catch (...)
  {
    return nullptr;
  }
}
