// Build step: writes the bundle's moduleinfo.json from the factory's own records. It runs on the
// build machine; a cross build names its target's class id layout.
#include <cstdio>
#include <cstring>

#include "ModuleInfo.h"
#include "PluginIdentity.h"
#include "PluginInfo.h"

namespace
{
const char* const kUsage =
  "usage: kalvix_write_moduleinfo [--class-id-layout com-guid|most-significant-first] <out.json>\n"
  "  --class-id-layout  the target's class id layout: com-guid for Windows modules,\n"
  "                     most-significant-first elsewhere (default: this machine's)\n";

int Usage()
{
  std::fputs(kUsage, stderr);
  return 2;
}
} // namespace

int main(int argc, char** argv)
{
  ClassId::Layout layout = ClassId::kNativeLayout;
  int arg = 1;
  if (arg < argc && std::strcmp(argv[arg], "--help") == 0)
  {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (arg + 1 < argc && std::strcmp(argv[arg], "--class-id-layout") == 0)
  {
    const char* name = argv[arg + 1];
    if (std::strcmp(name, "com-guid") == 0)
      layout = ClassId::Layout::kComGuid;
    else if (std::strcmp(name, "most-significant-first") == 0)
      layout = ClassId::Layout::kMostSignificantFirst;
    else
      return Usage();
    arg += 2;
  }
  if (argc - arg != 1) return Usage();
  const char* path = argv[arg];

  const std::string json = ModuleInfo::Json(PluginIdentity::kEffectName, PluginInfo::MakeFactoryInfo(),
                                            PluginInfo::MakeClassInfo(layout), layout);
  std::FILE* out = std::fopen(path, "wb");
  if (!out)
  {
    std::perror(path);
    return 1;
  }
  const bool written = std::fwrite(json.data(), 1, json.size(), out) == json.size();
  if (std::fclose(out) != 0 || !written)
  {
    std::fprintf(stderr, "%s: write failed\n", path);
    return 1;
  }
  return 0;
}
