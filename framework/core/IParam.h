#pragma once
// One parameter: kind, range, step, shape, current value and display texts,
// with the conversions between its own units and the normalised 0..1 position.
#include <vector>

#include "SharedValue.h"

class IParam
{
public:
  enum EParamType { kTypeNone = 0, kTypeBool = 1, kTypeInt = 2, kTypeEnum = 3, kTypeDouble = 4 };
  static constexpr int kMaxTextLen = 32;

  struct DisplayText
  {
    int mValue;
    char mText[kMaxTextLen];
  };

  IParam();

  void InitBool(const char* name, bool defaultVal, const char* label = "", const char* group = "");
  void InitEnum(const char* name, int defaultVal, int nEnums, const char* label = "", const char* group = "");
  void InitInt(const char* name, int defaultVal, int minVal, int maxVal, const char* label = "", const char* group = "");
  void InitDouble(const char* name, double defaultVal, double minVal, double maxVal, double step,
                  const char* label = "", const char* group = "", double shape = 1.);

  void SetShape(double shape);
  void SetDisplayText(int value, const char* text);

  double Value() const { return mValue.Load(); }
  int Int() const { return static_cast<int>(Value()); }
  bool Bool() const { return Value() != 0.; }
  void SetValue(double value);
  double DbToLinear() const;

  double FromNormalized(double normalizedValue) const;
  // The value SetFromNormalized would store: mapped, quantised by kind, limited from above.
  double QuantizedFromNormalized(double normalizedValue) const;
  void SetFromNormalized(double normalizedValue) { mValue.Store(QuantizedFromNormalized(normalizedValue)); }
  double ToNormalized(double value) const;
  double GetNormalized() const { return ToNormalized(Value()); }

  void FormatDisplay(double value, bool isNormalized, char* out, bool useDisplayTexts) const;
  void FormatCurrentDisplay(char* out, bool useDisplayTexts = true) const { FormatDisplay(Value(), false, out, useDisplayTexts); }

  EParamType Type() const { return static_cast<EParamType>(mType); }
  const char* GetName() const { return mName; }
  const char* GetLabel() const;
  const char* GetGroup() const { return mGroup; }
  int DisplayTextCount() const { return static_cast<int>(mDisplayTexts.size()); }
  const char* GetDisplayText(int value) const;
  const char* GetDisplayTextAt(int position, int* value = nullptr) const;
  bool FindDisplayTextValue(const char* text, int* value) const;
  void GetBounds(double* lo, double* hi) const { *lo = mMin; *hi = mMax; }

  double GetMin() const { return mMin; }
  double GetMax() const { return mMax; }
  double GetStep() const { return mStep; }
  double GetShape() const { return mShape; }
  double GetDefault() const { return mDefault; }
  int GetPrecision() const { return mDisplayPrecision; }
  bool GetCanAutomate() const { return mCanAutomate; }

private:
  const DisplayText* FindEntry(int value) const;

  int mType = kTypeNone;
  // Written by the audio thread (automation, the gain report) while the editor reads it.
  SharedValue mValue;
  double mMin = 0.;
  double mMax = 1.;
  double mStep = 1.;
  double mShape = 1.;
  double mDefault = 0.;
  int mDisplayPrecision = 0;
  char mName[kMaxTextLen] = {};
  char mLabel[kMaxTextLen] = {};
  char mGroup[kMaxTextLen] = {};
  bool mCanAutomate = true;
  std::vector<DisplayText> mDisplayTexts;
};
