// Build step: writes the bundle's moduleinfo.json from the factory's own records.
#include <cstdio>

#include "ModuleInfo.h"
#include "PluginIdentity.h"
#include "PluginInfo.h"

int main(int argc, char** argv)
{
  if (argc != 2)
  {
    std::fprintf(stderr, "usage: %s OUTPUT.json\n", argv[0]);
    return 2;
  }
  const std::string json =
    ModuleInfo::Json(PluginIdentity::kEffectName, PluginInfo::MakeFactoryInfo(), PluginInfo::MakeClassInfo());
  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out)
  {
    std::perror(argv[1]);
    return 1;
  }
  const bool written = std::fwrite(json.data(), 1, json.size(), out) == json.size();
  if (std::fclose(out) != 0 || !written)
  {
    std::fprintf(stderr, "%s: write failed\n", argv[1]);
    return 1;
  }
  return 0;
}
