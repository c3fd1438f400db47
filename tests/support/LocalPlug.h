#pragma once
// A plug-in built in the test's own process (for pictures and values to compare a module with),
// terminated and released when it goes.
#include <memory>

#include "KalvixLevrider.h"

struct PlugReleaser
{
  void operator()(KalvixLevrider* plug) const
  {
    plug->terminate();
    plug->release();
  }
};
using LocalPlug = std::unique_ptr<KalvixLevrider, PlugReleaser>;
