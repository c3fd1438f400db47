#pragma once
// The effect description of this executable's own copy of the plug-in, registered into the test
// host's objects: for the tests that look inside the plug-in.
#include "AAX_VDescription.h"
#include "EffectDescription.h"
#include "HostObjects.h"

namespace AaxHost
{
struct LocalRegistration
{
  Collection* host = new Collection(); // one reference held
  AAX_Result result;

  explicit LocalRegistration(const EffectDescription::Texts& texts = EffectDescription::kTexts)
  {
    AAX_VCollection collection(host->Unknown());
    result = EffectDescription::Describe(&collection, texts);
  }
  ~LocalRegistration() { host->Release(); }
  LocalRegistration(const LocalRegistration&) = delete;
  LocalRegistration& operator=(const LocalRegistration&) = delete;

  const EffectDescriptor* Effect() const { return host->Effects().size() == 1 ? host->Effects()[0].second : nullptr; }
};
} // namespace AaxHost
