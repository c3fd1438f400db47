#pragma once
// The RTAS identifiers of the plug-in's group and effect types.
#include <cstdint>

#include "CEffectGroup.h"

namespace RtasIdentity
{
constexpr const char* kManufacturerNames = "Kalvix\n";
constexpr const char* kPlugInNames = "KalvixLevrider\n";
constexpr const char* kTypeNames = "KalvixLevrider\n";
// The group's plug-in version, which the SDK writes into every settings chunk; not the
// product version.
constexpr int32_t kGroupVersion = 1;
constexpr int32_t kGroupGestalt = 14;
constexpr int32_t kCategory = 0x2000;
constexpr int32_t kTypeSetting = 6;
// Added before the process creator is attached, and after it.
constexpr int32_t kTypeGestalts[] = {8, 48, 55};
constexpr int32_t kLastTypeGestalt = 5;
// One id per channel layout, in layout order: 'EFN1', 'EFN2'.
extern const int32_t kEffectTypeIds[2];
} // namespace RtasIdentity

// Adds one real-time effect type per channel layout of channelIO ("%d-%d" tokens after blanks);
// the last input of each layout is the side-chain channel and not part of the input stem.
void AddEffectTypes(CEffectGroup& group, const char* channelIO);

// The process creator of every effect type: a new process holding a new plug-in, or null when
// no memory was obtained.
CEffectProcess* CreateRtasProcess();
