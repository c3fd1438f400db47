#pragma once
// Stand-ins that record what the plug-in tells the editor and the host.
#include <map>
#include <string>
#include <vector>

#include "IGraphics.h"
#include "KalvixLevrider.h"

struct EditorCall
{
  std::string what; // "control", "param", "dirty", "gray", "grayParam"
  int idx;
  double value;
  bool flag;
};

class RecordingGraphics : public IGraphics
{
public:
  explicit RecordingGraphics(IPlugBase* plug) : IGraphics(plug, 480, 520) {}

  void SetControlFromPlug(int controlIdx, double normalizedValue) override
  {
    calls.push_back({"control", controlIdx, normalizedValue, true});
  }
  void SetParameterFromPlug(int paramIdx, double value, bool normalized) override
  {
    calls.push_back({"param", paramIdx, value, normalized});
  }
  void SetAllControlsDirty() override { calls.push_back({"dirty", -1, 0., false}); }
  void GrayOutControl(int controlIdx, bool gray) override
  {
    calls.push_back({"gray", controlIdx, 0., gray});
    grayControl[controlIdx] = gray;
  }
  void GrayOutParamControls(int paramIdx, bool gray) override
  {
    calls.push_back({"grayParam", paramIdx, 0., gray});
    grayParam[paramIdx] = gray;
  }

  std::vector<EditorCall> Calls(const std::string& what) const
  {
    std::vector<EditorCall> out;
    for (const EditorCall& c : calls)
      if (c.what == what) out.push_back(c);
    return out;
  }

  std::vector<EditorCall> calls;
  std::map<int, bool> grayControl;
  std::map<int, bool> grayParam;
};

struct HostCall
{
  std::string what; // "begin", "inform", "end"
  int idx;
  double value;
};

class RecordingPlug : public KalvixLevrider
{
public:
  void BeginInformHostOfParamChange(int paramIdx) override { hostCalls.push_back({"begin", paramIdx, 0.}); }
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override
  {
    hostCalls.push_back({"inform", paramIdx, normalizedValue});
  }
  void EndInformHostOfParamChange(int paramIdx) override { hostCalls.push_back({"end", paramIdx, 0.}); }

  std::vector<HostCall> hostCalls;
};
