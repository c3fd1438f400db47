#pragma once
// How the framework's parameters appear on the edit controller: each one speaks through
// its IParam, so hosts see the same texts, shapes and quantisation as the editor.
#include "IParam.h"
#include "public.sdk/source/vst/vstparameters.h"

namespace Vst3Parameters
{
constexpr Steinberg::Vst::ParamID kBypassId = 0x62706173; // 'bpas'
constexpr Steinberg::Vst::ParamID kPresetId = 0x70727374; // 'prst'

// Copies ASCII/UTF-8 text into a UTF-16 string of 128 characters (non-ASCII bytes become '?').
void CopyToString128(const char* text, Steinberg::Vst::String128 out);
// Copies a UTF-16 string into a char buffer (non-ASCII characters become '?').
void CopyFromString(const Steinberg::Vst::TChar* text, char* out, int outSize);

// Bool and enum parameters are published as lists of their display texts, the rest as ranges.
class FrameworkParameter : public Steinberg::Vst::Parameter
{
public:
  FrameworkParameter(const IParam* param, Steinberg::Vst::ParamID id);

  void toString(Steinberg::Vst::ParamValue valueNormalized, Steinberg::Vst::String128 string) const override;
  bool fromString(const Steinberg::Vst::TChar* string, Steinberg::Vst::ParamValue& valueNormalized) const override;
  Steinberg::Vst::ParamValue toPlain(Steinberg::Vst::ParamValue valueNormalized) const override;
  Steinberg::Vst::ParamValue toNormalized(Steinberg::Vst::ParamValue plainValue) const override;

  bool IsList() const { return mIsList; }

private:
  const IParam* mParam;
  bool mIsList;
};

// A fixed list of texts, position = value (the framework's "Bypass").
class TextListParameter : public Steinberg::Vst::Parameter
{
public:
  TextListParameter(const char* title, Steinberg::Vst::ParamID id, const char* const* texts, int nTexts,
                    Steinberg::int32 flags);

  void toString(Steinberg::Vst::ParamValue valueNormalized, Steinberg::Vst::String128 string) const override;
  bool fromString(const Steinberg::Vst::TChar* string, Steinberg::Vst::ParamValue& valueNormalized) const override;
  Steinberg::Vst::ParamValue toPlain(Steinberg::Vst::ParamValue valueNormalized) const override;
  Steinberg::Vst::ParamValue toNormalized(Steinberg::Vst::ParamValue plainValue) const override;

private:
  const char* const* mTexts;
  int mNTexts;
};
// The framework's "Preset": a number 0 to 1 that picks a preset. Its text is read as the others'
// numbers are: a finite number, limited to the range.
class PresetParameter : public Steinberg::Vst::Parameter
{
public:
  explicit PresetParameter(Steinberg::Vst::UnitID unitId);

  bool fromString(const Steinberg::Vst::TChar* string, Steinberg::Vst::ParamValue& valueNormalized) const override;
};
} // namespace Vst3Parameters
