#pragma once
// Stand-in for the SDK's effect types: one channel layout of a plug-in, with its identifiers,
// names, stems, gestalts and settings, and the process creator that makes its instances.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "RtasTypes.h"

class CEffectGroup;
class CEffectProcess;

using RtasProcessCreator = CEffectProcess* (*)();

class CProcessType
{
public:
  CProcessType(int32_t typeID, int32_t plugInID);
  virtual ~CProcessType() = default;
  CProcessType(const CProcessType&) = delete;
  CProcessType& operator=(const CProcessType&) = delete;

  // Names of falling length, one per line.
  void SetTypeNames(const char* names);
  void AddGestalt(int32_t gestalt);
  // A setting under the default selector.
  void SetTypeSetting(int32_t value);

  int32_t TypeID() const { return mTypeID; }
  int32_t PlugInID() const { return mPlugInID; }
  const std::string& TypeNames() const { return mTypeNames; }
  const std::vector<int32_t>& Gestalts() const { return mGestalts; }
  // (selector, value) pairs in the order set.
  const std::vector<std::pair<int32_t, int32_t>>& TypeSettings() const { return mSettings; }
  const CEffectGroup* Group() const { return mGroup; }

private:
  friend class CEffectGroup;

  int32_t mTypeID;
  int32_t mPlugInID;
  std::string mTypeNames;
  std::vector<int32_t> mGestalts;
  std::vector<std::pair<int32_t, int32_t>> mSettings;
  const CEffectGroup* mGroup = nullptr;
};

class CDSPProcessType : public CProcessType
{
public:
  using CProcessType::CProcessType;

  // The input and output stem formats and a third value; marks the type as having stems.
  void SetStemFormats(int32_t inputStem, int32_t outputStem, int32_t third);

  int32_t InputStem() const { return mInputStem; }
  int32_t OutputStem() const { return mOutputStem; }
  int32_t StemThird() const { return mStemThird; }

private:
  int32_t mInputStem = kRtasStemNone;
  int32_t mOutputStem = kRtasStemNone;
  int32_t mStemThird = 0;
};

class CEffectType : public CDSPProcessType
{
public:
  CEffectType(int32_t typeID, int32_t plugInID, int32_t category);

  void AttachProcessCreator(RtasProcessCreator creator);

  int32_t Category() const { return mCategory; }
  virtual bool IsRealTime() const { return false; }

  // Makes an instance through the process creator; null when there is none or it fails.
  // Runs inside the module and throws nothing.
  virtual CEffectProcess* MakeProcess();

private:
  int32_t mCategory;
  RtasProcessCreator mCreator = nullptr;
};

// A real-time (RTAS) effect type.
class CEffectTypeRTAS : public CEffectType
{
public:
  using CEffectType::CEffectType;
  bool IsRealTime() const override { return true; }
};
