#include "PluginIdentity.h"

#include <cstdio>

void PluginIdentity::FormatVersion(int version, char* out, int outSize)
{
  std::snprintf(out, static_cast<size_t>(outSize), "%d.%d.%d", VersionMajor(version), VersionMinor(version),
                VersionPatch(version));
}
