#include "CEffectGroup.h"

#include <cstring>

#include "StandInFaults.h"

bool CProcessGroupInterface::HasCustomView(const char* name) const
{
  for (const auto& view : mCustomViews)
    if (name && view.first == name) return true;
  return false;
}

RtasCustomView* CProcessGroupInterface::CreateCustomView(const char* name)
{
  for (const auto& view : mCustomViews)
  {
    if (!name || view.first != name) continue;
    try
    {
      return view.second ? view.second() : nullptr;
    }
    catch (...)
    {
      return nullptr;
    }
  }
  return nullptr;
}

void CProcessGroup::SetManufacturerNames(const char* names, int32_t manufacturerID)
{
  RtasStandIn::CheckFault("SetManufacturerNames");
  mManufacturerNames = names ? names : "";
  mManufacturerID = manufacturerID;
}

void CProcessGroup::SetPlugInNames(const char* names, int32_t version)
{
  RtasStandIn::CheckFault("SetPlugInNames");
  mPlugInNames = names ? names : "";
  mPlugInVersion = version;
}

void CProcessGroup::AddGroupGestalt(int32_t gestalt)
{
  RtasStandIn::CheckFault("AddGroupGestalt");
  mGestalts.push_back(gestalt);
}

void CProcessGroup::RegisterCustomView(const char* name, RtasCustomViewFactory factory)
{
  RtasStandIn::CheckFault("RegisterCustomView");
  mCustomViews.emplace_back(name ? name : "", factory);
}

RtasResult CEffectGroup::Initialize()
{
  DefineEffectTypes();
  return kRtasNoError;
}

void CEffectGroup::AddEffectType(CEffectType* type)
{
  std::unique_ptr<CEffectType> owned(type);
  RtasStandIn::CheckFault("AddEffectType");
  if (!owned) return;
  owned->mGroup = this;
  mEffectTypes.push_back(std::move(owned));
}

CEffectGroup::~CEffectGroup() = default;
