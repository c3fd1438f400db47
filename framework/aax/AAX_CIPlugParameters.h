#pragma once
// The framework's layer over the effect-parameters base: the render context every component of a
// framework plug-in uses, the render callback that hands each instance its block, the instance's
// pointer in the context's private data, and the routine that turns an EffectSetupInfo into a
// component of an effect description.
#include <cstddef>

#include "AAX_CEffectParameters.h"
#include "AAX_IDescription.h"
#include "EffectSetupInfo.h"

class AAX_CIPlugParameters;

// One instance's render context: every field is a pointer the host fills by field index.
struct AAX_SIPlugRenderInfo
{
  float** mAudioInputs;          // programme channels, then the side-chain channel
  float** mAudioOutputs;
  int32_t* mNumSamples;
  int32_t* mSideChainP;          // index of the side-chain channel in mAudioInputs; 0 when none is routed
  void* mGlobalMIDINode;         // the places of the MIDI nodes, asked for only when set up so
  void* mInputMIDINode;
  void* mTransportNode;
  AAX_CIPlugParameters** mPlugPrivatePtr; // private data: the instance, filled by ResetFieldData
};

#define AAX_IPLUG_FIELD_INDEX(member) \
  static_cast<AAX_CFieldIndex>(offsetof(AAX_SIPlugRenderInfo, member) / sizeof(void*))

class AAX_CIPlugParameters : public AAX_CEffectParameters
{
public:
  static constexpr AAX_CFieldIndex kFieldAudioInputs = AAX_IPLUG_FIELD_INDEX(mAudioInputs);
  static constexpr AAX_CFieldIndex kFieldAudioOutputs = AAX_IPLUG_FIELD_INDEX(mAudioOutputs);
  static constexpr AAX_CFieldIndex kFieldNumSamples = AAX_IPLUG_FIELD_INDEX(mNumSamples);
  static constexpr AAX_CFieldIndex kFieldSideChain = AAX_IPLUG_FIELD_INDEX(mSideChainP);
  static constexpr AAX_CFieldIndex kFieldGlobalMIDI = AAX_IPLUG_FIELD_INDEX(mGlobalMIDINode);
  static constexpr AAX_CFieldIndex kFieldInputMIDI = AAX_IPLUG_FIELD_INDEX(mInputMIDINode);
  static constexpr AAX_CFieldIndex kFieldTransport = AAX_IPLUG_FIELD_INDEX(mTransportNode);
  static constexpr AAX_CFieldIndex kFieldPlugPrivate = AAX_IPLUG_FIELD_INDEX(mPlugPrivatePtr);

  // The components' render callback: each instance of the run renders its own context.
  static void RenderCallback(AAX_SIPlugRenderInfo* const instancesBegin[], const void* instancesEnd);

  // Puts this instance into the private-data field; other fields are zeroed.
  AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size) override;

protected:
  // One block of this instance, on the host's audio thread.
  virtual void RenderAudio(AAX_SIPlugRenderInfo* info) = 0;
};

// Adds to effect one component made from setup: its context fields, the MIDI and transport nodes
// it asks for, its properties and the render callback. Returns the OR of the results received.
AAX_Result DescribeComponent(AAX_IEffectDescriptor* effect, const EffectSetupInfo& setup);
