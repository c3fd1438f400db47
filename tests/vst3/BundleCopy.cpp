#include "BundleCopy.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace TestHost
{
ScratchFolder::ScratchFolder()
{
  std::error_code error;
  std::string pattern = (fs::temp_directory_path(error) / "kalvix-XXXXXX").string();
  if (mkdtemp(pattern.data())) mPath = pattern;
}

ScratchFolder::~ScratchFolder()
{
  std::error_code error;
  if (!mPath.empty()) fs::remove_all(mPath, error);
}

std::string CopyBundle(const std::string& from, const std::string& folder, const std::string& folderName,
                       const std::vector<std::string>& leftOutResources)
{
  const fs::path source(from);
  const fs::path copy = fs::path(folder) / folderName;
  std::error_code error;
  fs::copy(source, copy, fs::copy_options::recursive, error);
  if (error) return {};
  for (const std::string& name : leftOutResources) fs::remove(copy / "Contents" / "Resources" / name, error);

  const fs::path binaries = copy / "Contents" / "x86_64-linux";
  const fs::path binary = binaries / (source.stem().string() + ".so");
  if (fs::exists(binary, error))
  {
    fs::rename(binary, binaries / (copy.stem().string() + ".so"), error);
    if (error) return {};
  }
  return copy.string();
}
} // namespace TestHost
