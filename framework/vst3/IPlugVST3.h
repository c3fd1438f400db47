#pragma once
// VST3 plug-in base. Placeholder until the SDK binding lands: host messages go nowhere.
#include "IPlugBase.h"

class IPlugVST3 : public IPlugBase
{
public:
  explicit IPlugVST3(const IPlugConfig& config) : IPlugBase(config) {}

  void BeginInformHostOfParamChange(int paramIdx) override { (void)paramIdx; }
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override { (void)paramIdx; (void)normalizedValue; }
  void EndInformHostOfParamChange(int paramIdx) override { (void)paramIdx; }
};
