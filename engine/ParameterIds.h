#pragma once
// The twenty parameters by index: the one key shared by engine, editor, stored state and hosts.
enum EParams
{
  kRefSource = 0,
  kRefAttack,
  kRefRelease,
  kRefHpf,
  kRefLpf,
  kGainLevel,
  kMainAttack,
  kMainRelease,
  kMaxGain,
  kMinGain,
  kGainRange,
  kReverse,
  kPeakRms,
  kAutomation,
  kRefLink,
  kMainLink,
  kMinMaxLink,
  kClassic,
  kGain,
  kGateLevel,
  kNumParams
};

enum ERefSource { kRefExternal = 0, kRefInternal = 1 };
enum EPeakMode { kModeRms = 0, kModePeak = 1 };
enum EAutomationMode { kAutomationIgnore = 0, kAutomationRead = 1, kAutomationWrite = 2 };
