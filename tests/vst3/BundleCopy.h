#pragma once
// Bundles at places of the test's own: a scratch folder, and copies of the built bundle.
#include <string>
#include <vector>

namespace TestHost
{
// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes.
class ScratchFolder
{
public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return mPath; }

private:
  std::string mPath;
};

// Copies the bundle at from into folder as folderName ("Other Name.vst3"), leaving out the named
// files of its Contents/Resources. The Linux binary is renamed after the folder, as hosts look for
// Contents/x86_64-linux/<folder name without .vst3>.so. Returns the copy's path ("" on failure).
std::string CopyBundle(const std::string& from, const std::string& folder, const std::string& folderName,
                       const std::vector<std::string>& leftOutResources = {});
} // namespace TestHost
