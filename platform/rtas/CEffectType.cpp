#include "CEffectType.h"

#include "CEffectProcess.h"
#include "StandInFaults.h"

CProcessType::CProcessType(int32_t typeID, int32_t plugInID) : mTypeID(typeID), mPlugInID(plugInID)
{
  RtasStandIn::CheckFault("NewEffectType");
}

void CProcessType::SetTypeNames(const char* names)
{
  RtasStandIn::CheckFault("SetTypeNames");
  mTypeNames = names ? names : "";
}

void CProcessType::AddGestalt(int32_t gestalt)
{
  RtasStandIn::CheckFault("AddGestalt");
  mGestalts.push_back(gestalt);
}

void CProcessType::SetTypeSetting(int32_t value)
{
  RtasStandIn::CheckFault("SetTypeSetting");
  mSettings.emplace_back(kRtasDefaultSettingSelector, value);
}

void CDSPProcessType::SetStemFormats(int32_t inputStem, int32_t outputStem, int32_t third)
{
  RtasStandIn::CheckFault("SetStemFormats");
  mInputStem = inputStem;
  mOutputStem = outputStem;
  mStemThird = third;
  AddGestalt(kRtasGestaltStemsDefined);
}

CEffectType::CEffectType(int32_t typeID, int32_t plugInID, int32_t category)
  : CDSPProcessType(typeID, plugInID), mCategory(category)
{
}

void CEffectType::AttachProcessCreator(RtasProcessCreator creator)
{
  RtasStandIn::CheckFault("AttachProcessCreator");
  mCreator = creator;
}

CEffectProcess* CEffectType::MakeProcess()
{
  if (!mCreator) return nullptr;
  try
  {
    CEffectProcess* process = mCreator();
    if (process) process->mEffectType = this;
    return process;
  }
  catch (...)
  {
    return nullptr;
  }
}

int RtasChannelsOfStem(int32_t stemFormat)
{
  switch (stemFormat)
  {
    case kRtasStemMono: return 1;
    case kRtasStemStereo: return 2;
    case kRtasStemLCR: return 3;
    case kRtasStemQuad: return 4;
    case kRtasStem5_0: return 5;
    case kRtasStem5_1: return 6;
    case kRtasStem6_1: return 7;
    case kRtasStem7_1: return 8;
    default: return 0;
  }
}
