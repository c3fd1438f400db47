#include "VersionCaption.h"

#include "PluginIdentity.h"

std::string VersionCaption(int version)
{
  char text[32];
  PluginIdentity::FormatVersion(version, text, sizeof(text));
  return std::string("v") + text;
}
