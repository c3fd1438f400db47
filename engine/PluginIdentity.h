#pragma once
// The constants that name the plug-in to every host.
#include "IPlugBase.h"
#include "IPlugStructs.h"

namespace PluginIdentity
{
constexpr const char* kEffectName = "KalvixLevrider";
constexpr const char* kProductName = "";
constexpr const char* kMfrName = "Kalvix";
constexpr int kUniqueID = MakeFourCC('K', 'z', 'l', 'r');
constexpr int kMfrID = MakeFourCC('K', 'v', 'l', 'x');
constexpr int kNumParams = 20;
constexpr int kNumPresets = 1;

constexpr int kVersionVst3 = 0x010203;
constexpr int kVersionAax = 0x010203;
constexpr int kVersionRtas = 0x010202;

constexpr int VersionMajor(int version) { return version / 65536; }
constexpr int VersionMinor(int version) { return (version >> 8) & 0xFF; }
constexpr int VersionPatch(int version) { return version & 0xFF; }

constexpr IPlugConfig MakeConfig(const char* channelIO, int version, int sidechainChannels)
{
  return IPlugConfig{kNumParams, channelIO,  kNumPresets, kEffectName, kProductName, kMfrName, version,
                     kUniqueID,  kMfrID,     0,           false,       false,        false,    sidechainChannels};
}

inline constexpr IPlugConfig kVst3 = MakeConfig("1-1 2-1 3-1 2-2 3-2 4-2", kVersionVst3, 2);
inline constexpr IPlugConfig kAax = MakeConfig("2-1 3-2", kVersionAax, 1);
inline constexpr IPlugConfig kRtas = MakeConfig("2-1 3-2", kVersionRtas, 1);

// The identity of the format this build is for.
#if defined(KALVIX_FORMAT_AAX)
inline constexpr const IPlugConfig& kThisBuild = kAax;
#elif defined(KALVIX_FORMAT_RTAS)
inline constexpr const IPlugConfig& kThisBuild = kRtas;
#else
inline constexpr const IPlugConfig& kThisBuild = kVst3;
#endif

// "major.minor.patch", as hosts and the editor show it; buffer of at least 16 characters.
void FormatVersion(int version, char* out, int outSize);
} // namespace PluginIdentity
