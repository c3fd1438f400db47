#include "Vst3Parameters.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace Vst3Parameters
{
void CopyToString128(const char* text, String128 out)
{
  int i = 0;
  for (; text && text[i] && i < 127; ++i)
  {
    const auto c = static_cast<unsigned char>(text[i]);
    out[i] = static_cast<TChar>(c < 128 ? c : '?');
  }
  out[i] = 0;
}

void CopyFromString(const TChar* text, char* out, int outSize)
{
  int i = 0;
  for (; text && text[i] && i < outSize - 1; ++i) out[i] = text[i] < 128 ? static_cast<char>(text[i]) : '?';
  if (outSize > 0) out[i] = 0;
}

namespace
{
double Clamp01(double x)
{
  if (!(x >= 0.)) return 0.; // NaN too
  return x > 1. ? 1. : x;
}

bool ParseNumber(const char* text, double* value)
{
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  if (end == text || !std::isfinite(v)) return false;
  *value = v;
  return true;
}
} // namespace

FrameworkParameter::FrameworkParameter(const IParam* param, ParamID id)
  : mParam(param),
    mIsList(param->Type() == IParam::kTypeBool || param->Type() == IParam::kTypeEnum)
{
  info.id = id;
  CopyToString128(param->GetName(), info.title);
  CopyToString128(param->GetName(), info.shortTitle);
  CopyToString128(mIsList ? "" : param->GetLabel(), info.units);
  info.stepCount = mIsList ? (param->DisplayTextCount() > 1 ? param->DisplayTextCount() - 1 : 1) : 0;
  info.defaultNormalizedValue = param->ToNormalized(param->GetDefault());
  info.unitId = kRootUnitId;
  info.flags = (param->GetCanAutomate() ? ParameterInfo::kCanAutomate : 0) | (mIsList ? ParameterInfo::kIsList : 0);
  valueNormalized = info.defaultNormalizedValue;
  precision = param->GetPrecision();
}

void FrameworkParameter::toString(ParamValue normalized, String128 string) const
{
  char text[IParam::kMaxTextLen + 8] = {};
  // The position of the value the parameter holds shows that value as it is (a state's value off
  // the step included); any other position shows the value that setting it would give. Mapping the
  // position back alone lands a hair below whole numbers (99.99999 Hz for 100) and truncates them.
  if (normalized == mParam->GetNormalized())
    mParam->FormatCurrentDisplay(text, true);
  else
    mParam->FormatDisplay(mParam->QuantizedFromNormalized(Clamp01(normalized)), false, text, true);
  CopyToString128(text, string);
}

bool FrameworkParameter::fromString(const TChar* string, ParamValue& normalized) const
{
  char text[128];
  CopyFromString(string, text, static_cast<int>(sizeof text));
  int listValue = 0;
  if (mParam->DisplayTextCount() > 0 && mParam->FindDisplayTextValue(text, &listValue))
  {
    normalized = mParam->ToNormalized(listValue);
    return true;
  }
  double plain = 0.;
  if (!ParseNumber(text, &plain)) return false;
  normalized = mParam->ToNormalized(plain);
  return true;
}

ParamValue FrameworkParameter::toPlain(ParamValue normalized) const
{
  return mParam->FromNormalized(Clamp01(normalized));
}

ParamValue FrameworkParameter::toNormalized(ParamValue plain) const
{
  if (std::isnan(plain)) return 0.;
  return mParam->ToNormalized(plain);
}

TextListParameter::TextListParameter(const char* title, ParamID id, const char* const* texts, int nTexts,
                                     int32 flags)
  : mTexts(texts), mNTexts(nTexts)
{
  info.id = id;
  CopyToString128(title, info.title);
  CopyToString128(title, info.shortTitle);
  info.units[0] = 0;
  info.stepCount = nTexts - 1;
  info.defaultNormalizedValue = 0.;
  info.unitId = kRootUnitId;
  info.flags = flags;
  valueNormalized = 0.;
}

void TextListParameter::toString(ParamValue normalized, String128 string) const
{
  const int idx = static_cast<int>(toPlain(normalized));
  CopyToString128(mTexts[idx], string);
}

bool TextListParameter::fromString(const TChar* string, ParamValue& normalized) const
{
  char text[128];
  CopyFromString(string, text, static_cast<int>(sizeof text));
  for (int i = 0; i < mNTexts; ++i)
  {
    if (std::strcmp(text, mTexts[i]) == 0)
    {
      normalized = toNormalized(i);
      return true;
    }
  }
  return false;
}

ParamValue TextListParameter::toPlain(ParamValue normalized) const
{
  const int steps = mNTexts - 1;
  const int idx = static_cast<int>(std::floor(Clamp01(normalized) * steps + 0.5));
  return idx > steps ? steps : idx;
}

ParamValue TextListParameter::toNormalized(ParamValue plain) const
{
  const int steps = mNTexts - 1;
  if (steps <= 0 || std::isnan(plain)) return 0.;
  return Clamp01(plain / steps);
}

PresetParameter::PresetParameter(UnitID unitId)
  : Parameter(STR16("Preset"), kPresetId, nullptr, 0., 1, ParameterInfo::kIsProgramChange, unitId)
{
}

bool PresetParameter::fromString(const TChar* string, ParamValue& normalized) const
{
  char text[128];
  CopyFromString(string, text, static_cast<int>(sizeof text));
  double plain = 0.;
  if (!ParseNumber(text, &plain)) return false;
  normalized = Clamp01(plain);
  return true;
}
} // namespace Vst3Parameters
