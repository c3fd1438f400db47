// The plug-in group of the RTAS module: its identity, its effect types and their process
// creator.
#include <cstdio>
#include <memory>
#include <new>

#include "CreatePluginInstance.h"
#include "EffectTypes.h"
#include "EditorModule.h"
#include "IPlugGroup.h"
#include "IPlugProcessRTAS.h"
#include "KalvixLevrider.h"
#include "PlugInMain.h"
#include "PluginIdentity.h"

// Two 32-bit values in the machine's (little-endian) order: the table's bytes read "1NFE2NFE".
const int32_t RtasIdentity::kEffectTypeIds[2] = {RtasFourCC('E', 'F', 'N', '1'), RtasFourCC('E', 'F', 'N', '2')};

CEffectGroup* CreatePluginGroup()
{
  return new (std::nothrow) IPlugGroup();
}

IPlugGroup::IPlugGroup()
{
  SetEditorModule(RtasModule::Handle());
  SetManufacturerNames(RtasIdentity::kManufacturerNames, PluginIdentity::kMfrID);
  SetPlugInNames(RtasIdentity::kPlugInNames, RtasIdentity::kGroupVersion);
  AddGroupGestalt(RtasIdentity::kGroupGestalt);
}

void IPlugGroup::DefineEffectTypes()
{
  AddEffectTypes(*this, PluginIdentity::kRtas.channelIOStr);
}

void AddEffectTypes(CEffectGroup& group, const char* channelIO)
{
  const int32_t* typeId = RtasIdentity::kEffectTypeIds;
  const int32_t* const typeIdsEnd = typeId + sizeof RtasIdentity::kEffectTypeIds / sizeof *typeId;
  for (const char* token = channelIO; token && *token && typeId != typeIdsEnd; ++token)
  {
    if (token != channelIO && token[-1] != ' ') continue;
    int inputs = 0, outputs = 0;
    if (std::sscanf(token, "%d-%d", &inputs, &outputs) != 2) continue;
    if (inputs > 1) --inputs; // the side-chain channel

    auto type = std::make_unique<CEffectTypeRTAS>(*typeId, PluginIdentity::kUniqueID, RtasIdentity::kCategory);
    type->SetTypeNames(RtasIdentity::kTypeNames);
    type->SetTypeSetting(RtasIdentity::kTypeSetting);
    type->SetStemFormats(RtasStemFormatOf(inputs), RtasStemFormatOf(outputs), 0);
    for (int32_t gestalt : RtasIdentity::kTypeGestalts) type->AddGestalt(gestalt);
    type->AttachProcessCreator(&CreateRtasProcess);
    type->AddGestalt(RtasIdentity::kLastTypeGestalt);
    group.AddEffectType(type.release());
    ++typeId;
  }
}

CEffectProcess* CreateRtasProcess()
{
  return new (std::nothrow) IPlugProcessRTAS(PluginIdentity::kUniqueID);
}

IPlugRTAS* MakeRtasPlug()
{
  return CreatePluginInstance();
}
