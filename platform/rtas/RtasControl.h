#pragma once
// Stand-in for the SDK's plug-in controls: what the host automates and shows for each of a
// process's controls. A control's value is a 32-bit number over its whole range; the
// conversions map the plug-in's positions (stepped controls) or numbers (continuous controls)
// onto it and back.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RtasControl
{
public:
  enum EKind
  {
    kOnOff,      // two positions, off and on
    kList,       // one position per entry text
    kDiscrete,   // whole numbers from a minimum to a maximum
    kContinuous, // any number from a minimum to a maximum
  };

  // names: the control's names of falling length, one per line.
  static std::unique_ptr<RtasControl> OnOff(const char* names, bool defaultOn);
  static std::unique_ptr<RtasControl> List(const char* names, std::vector<std::string> entries, int32_t defaultPosition);
  static std::unique_ptr<RtasControl> Discrete(const char* names, int32_t minValue, int32_t maxValue,
                                               int32_t defaultValue);
  // The position moves with ((value - min) / (max - min)) ^ (1 / shape).
  static std::unique_ptr<RtasControl> Continuous(const char* names, double minValue, double maxValue,
                                                 double defaultValue, double shape = 1.);

  EKind Kind() const { return mKind; }
  const std::string& Names() const { return mNames; }
  // The first (longest) of the names.
  std::string Name() const { return mNames.substr(0, mNames.find('\n')); }
  bool IsAutomatable() const { return true; }
  bool IsStepped() const { return mKind != kContinuous; }
  // Positions of a stepped control; 0 for a continuous one.
  int32_t NumSteps() const;
  int32_t NumEntries() const { return static_cast<int32_t>(mEntries.size()); }
  const std::string& Entry(int32_t position) const { return mEntries[static_cast<size_t>(position)]; }
  double Min() const { return mMin; }
  double Max() const { return mMax; }

  int32_t Value() const { return mValue.load(std::memory_order_relaxed); }
  void SetValue(int32_t value) { mValue.store(value, std::memory_order_relaxed); }
  int32_t DefaultValue() const { return mDefault; }

  // Stepped controls: a position (clamped to the range) to the control's value and back.
  int32_t ConvertDiscreteToControl(int32_t position) const;
  int32_t ConvertControlToDiscrete(int32_t value) const;
  // Continuous controls: a number (clamped to the range) to the control's value and back.
  int32_t ConvertContinuousToControl(double number) const;
  double ConvertControlToContinuous(int32_t value) const;

private:
  RtasControl(EKind kind, const char* names, double minValue, double maxValue, double shape);

  EKind mKind;
  std::string mNames;
  std::vector<std::string> mEntries;
  double mMin;
  double mMax;
  double mShape;
  int32_t mDefault = 0;
  std::atomic<int32_t> mValue{0};
};
