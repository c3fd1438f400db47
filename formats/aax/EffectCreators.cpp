// The effect's two create callbacks. The host keeps what they return as its handle on the new
// instance or editor; they answer null rather than let anything thrown reach the host.
#include <new>

#include "AAX_CEffectGUI_IPLUG.h"
#include "CreatePluginInstance.h"
#include "EffectDescription.h"
#include "KalvixLevrider.h"

AAX_IEffectParameters* EffectDescription::CreateEffectParameters()
{
  try
  {
    KalvixLevrider* plug = CreatePluginInstance();
    return plug ? static_cast<AAX_CIPlugParameters*>(plug) : nullptr;
  }
  catch (...)
  {
    return nullptr;
  }
}

AAX_IEffectGUI* EffectDescription::CreateEffectGUI()
{
  try
  {
    return new (std::nothrow) AAX_CEffectGUI_IPLUG();
  }
  catch (...)
  {
    return nullptr;
  }
}
