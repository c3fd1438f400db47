#include "AAX_CIPlugParameters.h"

#include <cstring>

void AAX_CIPlugParameters::RenderCallback(AAX_SIPlugRenderInfo* const instancesBegin[], const void* instancesEnd)
{
  const auto* end = static_cast<AAX_SIPlugRenderInfo* const*>(instancesEnd);
  for (AAX_SIPlugRenderInfo* const* it = instancesBegin; it && it < end; ++it)
  {
    AAX_SIPlugRenderInfo* info = *it;
    if (!info || !info->mPlugPrivatePtr || !*info->mPlugPrivatePtr) continue;
    try
    {
      (*info->mPlugPrivatePtr)->RenderAudio(info);
    }
    catch (...)
    {
      // Nothing may reach the host's audio thread; the block stays as the plug-in left it.
    }
  }
}

AAX_Result AAX_CIPlugParameters::ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size)
{
  if (field == kFieldPlugPrivate && data && size == sizeof(AAX_CIPlugParameters*))
  {
    AAX_CIPlugParameters* self = this;
    std::memcpy(data, &self, sizeof self);
    return AAX_SUCCESS;
  }
  return AAX_CEffectParameters::ResetFieldData(field, data, size);
}

namespace
{
AAX_Result DescribeMIDINodes(AAX_IComponentDescriptor& component, const EffectSetupInfo& setup)
{
  AAX_Result result = AAX_SUCCESS;
  if (setup.mNeedsGlobalMIDI)
    result |= component.AddMIDINode(AAX_CIPlugParameters::kFieldGlobalMIDI, AAX_eMIDINodeType_Global,
                                     setup.mGlobalMIDINodeName, setup.mGlobalMIDIChannelMask);
  if (setup.mNeedsInputMIDI)
    result |= component.AddMIDINode(AAX_CIPlugParameters::kFieldInputMIDI, AAX_eMIDINodeType_LocalInput,
                                     setup.mInputMIDINodeName, setup.mInputMIDIChannelMask);
  // The transport goes under its own name and every channel, whatever the setup names.
  if (setup.mNeedsTransport)
    result |= component.AddMIDINode(AAX_CIPlugParameters::kFieldTransport, AAX_eMIDINodeType_Transport,
                                     "Transport", 0xFFFF);
  return result;
}

AAX_Result DescribeProperties(AAX_IPropertyMap& properties, const EffectSetupInfo& setup)
{
  AAX_Result result = AAX_SUCCESS;
  result |= properties.AddProperty(AAX_eProperty_ManufacturerID, static_cast<AAX_CPropertyValue>(setup.mManufacturerID));
  result |= properties.AddProperty(AAX_eProperty_ProductID, static_cast<AAX_CPropertyValue>(setup.mProductID));
  result |= properties.AddProperty(AAX_eProperty_PlugInID_Native, static_cast<AAX_CPropertyValue>(setup.mPluginID));
  if (setup.mAudioSuiteID != AAX_TYPEID_NONE)
    result |= properties.AddProperty(AAX_eProperty_PlugInID_AudioSuite,
                                     static_cast<AAX_CPropertyValue>(setup.mAudioSuiteID));
  result |= properties.AddProperty(AAX_eProperty_InputStemFormat, static_cast<AAX_CPropertyValue>(setup.mInputStemFormat));
  result |= properties.AddProperty(AAX_eProperty_OutputStemFormat, static_cast<AAX_CPropertyValue>(setup.mOutputStemFormat));
  result |= properties.AddProperty(AAX_eProperty_CanBypass, setup.mCanBypass ? 1 : 0);
  result |= properties.AddProperty(AAX_eProperty_LatencyContribution, setup.mLatency);
  if (setup.mExtraPropertyFlag) result |= properties.AddProperty(AAX_eProperty_ExtraFlag, 1);
  return result;
}
} // namespace

AAX_Result DescribeComponent(AAX_IEffectDescriptor* effect, const EffectSetupInfo& setup)
{
  if (!effect) return AAX_ERROR_NULL_OBJECT;
  AAX_IComponentDescriptor* component = effect->NewComponentDescriptor();
  if (!component) return AAX_ERROR_NULL_OBJECT;

  AAX_Result result = AAX_SUCCESS;
  result |= component->AddAudioIn(AAX_CIPlugParameters::kFieldAudioInputs);
  result |= component->AddAudioOut(AAX_CIPlugParameters::kFieldAudioOutputs);
  result |= component->AddAudioBufferLength(AAX_CIPlugParameters::kFieldNumSamples);
  result |= component->AddSideChainIn(AAX_CIPlugParameters::kFieldSideChain);
  result |= component->AddPrivateData(AAX_CIPlugParameters::kFieldPlugPrivate,
                                      static_cast<int32_t>(sizeof(AAX_CIPlugParameters*)));
  result |= DescribeMIDINodes(*component, setup);

  AAX_IPropertyMap* properties = component->NewPropertyMap();
  if (!properties) return result | AAX_ERROR_NULL_OBJECT;
  result |= DescribeProperties(*properties, setup);
  result |= component->AddProcessProc_Native(&AAX_CIPlugParameters::RenderCallback, properties);
  result |= effect->AddComponent(component);
  return result;
}
