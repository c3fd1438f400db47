// The module's side of the VST3 entry: the factory and the class's create function (the module
// hooks are the platform's). Nothing thrown here may reach the host.
#include "CreatePluginInstance.h"
#include "KalvixLevrider.h"
#include "PluginFactory.h"
#include "PluginInfo.h"

using namespace Steinberg;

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
