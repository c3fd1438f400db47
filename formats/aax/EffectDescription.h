#pragma once
// The description of the effect to an AAX host, and the pieces of it the module's tests reach.
#include <cstdint>

#include "AAX_IDescription.h"

class AAX_IEffectGUI;
class AAX_IEffectParameters;

namespace EffectDescription
{
constexpr const char* kEffectID = "com.Kalvix.aax.KalvixLevrider";
constexpr const char* kNames = "KalvixLevrider\n";       // one name per line
constexpr const char* kManufacturers = "Kalvix\n";       // one name per line
constexpr const char* kChannelLayouts = "2-1 3-2";       // inputs with the side-chain, outputs
constexpr const char* kInputMIDINodeName = "KalvixLevrider Midi";
constexpr uint32_t kCategory = 0;
constexpr uint32_t kPackageVersion = 0x10203;

// The native type ids, then the AudioSuite type ids, one of each per channel layout.
constexpr int kMaxLayouts = 2;
extern const AAX_CTypeID kTypeIDs[2 * kMaxLayouts];

// The stem format of a channel count; a count without one gives AAX_eStemFormat_None.
uint32_t StemFormatOf(int channels);

// The texts DescribeEffect walks.
struct Texts
{
  const char* names;
  const char* manufacturers;
  const char* channelLayouts;
};
constexpr Texts kTexts = {kNames, kManufacturers, kChannelLayouts};

// DescribeEffect over other texts.
AAX_Result Describe(AAX_ICollection* collection, const Texts& texts);

// The two create callbacks, selectors 0 and 1.
AAX_IEffectParameters* CreateEffectParameters();
AAX_IEffectGUI* CreateEffectGUI();
} // namespace EffectDescription
