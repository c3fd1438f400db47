#include "IParam.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Numeric.h"

namespace
{
constexpr int kMaxDisplayPrecision = 6;

// Callers keep texts within 31 characters; the copy still never runs past the field.
void CopyText(char* dest, const char* src)
{
  std::snprintf(dest, IParam::kMaxTextLen, "%s", src ? src : "");
}
} // namespace

IParam::IParam() = default;

void IParam::InitDouble(const char* name, double defaultVal, double minVal, double maxVal, double step,
                        const char* label, const char* group, double shape)
{
  if (mType == kTypeNone) mType = kTypeDouble;
  CopyText(mName, name);
  CopyText(mLabel, label);
  CopyText(mGroup, group);
  mMin = minVal;
  mValue.Store(defaultVal);
  mMax = (minVal + step > maxVal) ? minVal + step : maxVal;
  mStep = step;
  mDefault = defaultVal;

  mDisplayPrecision = 0;
  for (double s = step; s != std::floor(s) && mDisplayPrecision < kMaxDisplayPrecision; s *= 10.)
    ++mDisplayPrecision;

  if (shape != 0.) mShape = shape;
}

void IParam::InitInt(const char* name, int defaultVal, int minVal, int maxVal, const char* label, const char* group)
{
  if (mType == kTypeNone) mType = kTypeInt;
  InitDouble(name, defaultVal, minVal, maxVal, 1., label, group, 1.);
}

void IParam::InitEnum(const char* name, int defaultVal, int nEnums, const char* label, const char* group)
{
  if (mType == kTypeNone) mType = kTypeEnum;
  InitDouble(name, defaultVal, 0., nEnums - 1, 0.1, label, group, 1.);
}

void IParam::InitBool(const char* name, bool defaultVal, const char* label, const char* group)
{
  if (mType == kTypeNone) mType = kTypeBool;
  InitDouble(name, defaultVal ? 1. : 0., 0., 1., 0.1, label, group, 1.);
  SetDisplayText(0, "off");
  SetDisplayText(1, "on");
}

void IParam::SetShape(double shape)
{
  if (shape != 0.) mShape = shape;
}

void IParam::SetDisplayText(int value, const char* text)
{
  DisplayText entry{};
  entry.mValue = value;
  CopyText(entry.mText, text);
  mDisplayTexts.push_back(entry);
}

void IParam::SetValue(double value)
{
  if (std::isnan(value)) value = 0.; // a corrupt value counts as a missing one: 0, limited below
  if (value < mMin) value = mMin;
  else if (value > mMax) value = mMax;
  mValue.Store(value);
}

double IParam::DbToLinear() const
{
  return Numeric::DbToLinear(Value());
}

double IParam::FromNormalized(double normalizedValue) const
{
  return std::pow(normalizedValue, mShape) * (mMax - mMin) + mMin;
}

double IParam::QuantizedFromNormalized(double normalizedValue) const
{
  double v = FromNormalized(normalizedValue);
  if (mType == kTypeDouble)
  {
    if (mStep == 1.) v = std::round(v); // halves away from zero
  }
  else
  {
    v = std::floor(v / mStep + 0.5) * mStep; // halves up
  }
  return (v < mMax) ? v : mMax;
}

double IParam::ToNormalized(double value) const
{
  if (value < mMin) value = mMin;
  else if (value > mMax) value = mMax;
  double r = std::pow((value - mMin) / (mMax - mMin), 1. / mShape);
  if (r < 0.) r = 0.;
  else if (r > 1.) r = 1.;
  return r;
}

const IParam::DisplayText* IParam::FindEntry(int value) const
{
  for (const DisplayText& entry : mDisplayTexts)
    if (entry.mValue == value) return &entry;
  return nullptr;
}

void IParam::FormatDisplay(double value, bool isNormalized, char* out, bool useDisplayTexts) const
{
  if (isNormalized) value = FromNormalized(value);

  if (useDisplayTexts && !mDisplayTexts.empty())
  {
    const DisplayText* entry = FindEntry(Numeric::TruncateToInt(value));
    if (entry && entry->mText[0])
    {
      std::strcpy(out, entry->mText);
      return;
    }
  }

  if (mDisplayPrecision > 0)
    std::snprintf(out, kMaxTextLen, "%.*f", mDisplayPrecision, value);
  else
    std::snprintf(out, kMaxTextLen, "%d", Numeric::TruncateToInt(value));
}

const char* IParam::GetLabel() const
{
  const DisplayText* entry = FindEntry(Numeric::TruncateToInt(Value()));
  return (entry && entry->mText[0]) ? "" : mLabel;
}

const char* IParam::GetDisplayText(int value) const
{
  const DisplayText* entry = FindEntry(value);
  return entry ? entry->mText : "";
}

const char* IParam::GetDisplayTextAt(int position, int* value) const
{
  const DisplayText& entry = mDisplayTexts[static_cast<size_t>(position)];
  if (value) *value = entry.mValue;
  return entry.mText;
}

bool IParam::FindDisplayTextValue(const char* text, int* value) const
{
  for (const DisplayText& entry : mDisplayTexts)
  {
    if (std::strcmp(entry.mText, text) == 0)
    {
      *value = entry.mValue;
      return true;
    }
  }
  return false;
}
