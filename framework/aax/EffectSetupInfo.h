#pragma once
// The setup of one component of an effect: what DescribeComponent turns into a component with
// its render context and properties. Made with its defaults, then completed per channel layout.
#include <cstdint>

#include "AAX.h"

struct EffectSetupInfo
{
  static constexpr int kMaxAdditionalMIDINodes = 16;

  bool mNeedsGlobalMIDI = false;
  const char* mGlobalMIDINodeName = "GlobalMIDI";
  uint32_t mGlobalMIDIChannelMask = 0xFFFF;
  bool mNeedsInputMIDI = false;
  const char* mInputMIDINodeName = "InputMIDI";
  uint32_t mInputMIDIChannelMask = 0xFFFF;
  bool mNeedsTransport = false;
  const char* mTransportMIDINodeName = "Transport";
  int32_t mNumMeters = 0;
  const AAX_CTypeID* mMeterIDs = nullptr;
  int32_t mNumAdditionalInputMIDINodes = 0;
  const char* mAdditionalInputMIDINodeNames[kMaxAdditionalMIDINodes] = {};
  uint32_t mAdditionalInputMIDINodeChannelMasks[kMaxAdditionalMIDINodes];
  uint32_t mInputStemFormat = AAX_eStemFormat_Mono;
  uint32_t mOutputStemFormat = AAX_eStemFormat_Mono;
  bool mExtraPropertyFlag = false;
  bool mCanBypass = true;
  AAX_CTypeID mManufacturerID = AAX_TYPEID_NONE;
  AAX_CTypeID mProductID = AAX_TYPEID_NONE;
  AAX_CTypeID mPluginID = AAX_TYPEID_NONE;
  AAX_CTypeID mAudioSuiteID = AAX_TYPEID_NONE;
  int32_t mLatency = 0;

  EffectSetupInfo()
  {
    for (uint32_t& mask : mAdditionalInputMIDINodeChannelMasks) mask = 1;
  }
};
