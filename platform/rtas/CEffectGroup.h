#pragma once
// Stand-in for the SDK's plug-in group: the one object by which a module describes itself to
// the host (maker, plug-in names, version, gestalts, effect types, custom views). The plug-in
// derives its group from CEffectGroup and defines its effect types in DefineEffectTypes.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CEffectType.h"
#include "CUnknown.h"
#include "RtasCustomView.h"
#include "RtasTypes.h"

// What the host calls on a group. Initialize is the first operation of every group.
class IProcessGroup
{
public:
  // Defines the group's contents; runs once, right after the group is made. Exceptions go on
  // to the caller (the module's entry, which turns them into a result for the host).
  virtual RtasResult Initialize() = 0;
  virtual ~IProcessGroup() = default;
};

// The host's read-only view of a group's description.
class CProcessGroupInterface : public IProcessGroup
{
public:
  const std::string& ManufacturerNames() const { return mManufacturerNames; }
  int32_t ManufacturerID() const { return mManufacturerID; }
  const std::string& PlugInNames() const { return mPlugInNames; }
  int32_t PlugInVersion() const { return mPlugInVersion; }
  const std::vector<int32_t>& GroupGestalts() const { return mGestalts; }
  bool HasCustomView(const char* name) const;

  // Makes a registered custom view; null when the name is unknown or the view cannot be made.
  virtual RtasCustomView* CreateCustomView(const char* name);

protected:
  std::string mManufacturerNames;
  int32_t mManufacturerID = 0;
  std::string mPlugInNames;
  int32_t mPlugInVersion = 0;
  std::vector<int32_t> mGestalts;
  std::vector<std::pair<std::string, RtasCustomViewFactory>> mCustomViews;
};

class CProcessGroup : public CProcessGroupInterface, public CUnknown
{
public:
  RtasResult Initialize() override { return kRtasNoError; }

  // Each name text holds the names of falling length, one per line.
  void SetManufacturerNames(const char* names, int32_t manufacturerID);
  void SetPlugInNames(const char* names, int32_t version);
  void AddGroupGestalt(int32_t gestalt);
  void RegisterCustomView(const char* name, RtasCustomViewFactory factory);

protected:
  ~CProcessGroup() override = default;
};

// The group of a DSP plug-in; adds nothing the stand-in needs.
class CDSPProcessGroup : public CProcessGroup
{
protected:
  ~CDSPProcessGroup() override = default;
};

class CEffectGroup : public CDSPProcessGroup
{
public:
  // Runs DefineEffectTypes.
  RtasResult Initialize() override;

  // Takes ownership of the type, also when adding it fails.
  void AddEffectType(CEffectType* type);

  int32_t NumEffectTypes() const { return static_cast<int32_t>(mEffectTypes.size()); }
  CEffectType* EffectType(int32_t index) const
  {
    return index >= 0 && index < NumEffectTypes() ? mEffectTypes[static_cast<size_t>(index)].get() : nullptr;
  }

protected:
  ~CEffectGroup() override;
  virtual void DefineEffectTypes() = 0;

private:
  std::vector<std::unique_ptr<CEffectType>> mEffectTypes;
};
