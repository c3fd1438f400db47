#include "PluginInfo.h"

#include <cstdio>
#include <cstring>

#include "PluginIdentity.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"

using namespace Steinberg;

namespace PluginInfo
{
namespace
{
template <size_t N> void CopyText(char8 (&dest)[N], const char* text)
{
  std::snprintf(dest, N, "%s", text);
}
} // namespace

PFactoryInfo MakeFactoryInfo()
{
  PFactoryInfo info; // zeroed by its constructor
  CopyText(info.vendor, PluginIdentity::kMfrName);
  CopyText(info.url, kVendorUrl);
  CopyText(info.email, kVendorEmail);
  info.flags = PFactoryInfo::kUnicode;
  return info;
}

PClassInfo2 MakeClassInfo(ClassId::Layout layout)
{
  PClassInfo2 info; // zeroed by its constructor
  uint32_t words[4];
  ClassId::PluginWords(words);
  unsigned char cid[16];
  ClassId::MakeBytes(words, layout, cid);
  std::memcpy(info.cid, cid, sizeof cid);
  info.cardinality = PClassInfo::kManyInstances;
  CopyText(info.category, kVstAudioEffectClass);
  CopyText(info.name, PluginIdentity::kEffectName);
  info.classFlags = Vst::kSimpleModeSupported;
  CopyText(info.subCategories, kSubCategories);
  // The vendor is named in the factory information only.
  char version[32];
  PluginIdentity::FormatVersion(PluginIdentity::kVersionVst3, version, static_cast<int>(sizeof version));
  CopyText(info.version, version);
  CopyText(info.sdkVersion, kSdkVersion);
  return info;
}
} // namespace PluginInfo
