// The module's entry path as the host drives it: loading with and without DAE, the counted
// open and close, WinPlugInOpen's key, and the resource file named after the module.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "RtasHost.h"

using namespace RtasTestHost;

namespace
{
// The resource file the module should register: its own full path with ".rsr" appended,
// spelled as the platform spells module paths.
std::string ResourceFileOf(const std::string& modulePath)
{
  std::string path = std::filesystem::canonical(modulePath).string() + ".rsr";
#if defined(_WIN32)
  for (char& c : path) c = c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
#endif
  return path;
}

std::string AsRegistered(std::string path)
{
#if defined(_WIN32)
  for (char& c : path) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
#endif
  return path;
}
} // namespace

TEST(RtasModuleEntry, WithoutDaeTheModuleOpensWhenLoadedAndClosesWhenUnloaded)
{
  HostLibraries host(false);
  ASSERT_TRUE(host.Ok());
  {
    Module module(ModulePath());
    ASSERT_TRUE(module.Loaded());
    CEffectGroup* group = module.Group();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->NumEffectTypes(), 2);
    EXPECT_EQ(host.Registered(), 1);
    EXPECT_EQ(host.OpenResourceFiles(), 1);
    EXPECT_EQ(AsRegistered(host.LastResourceFile()), ResourceFileOf(ModulePath()));

    // A later open and its close only count.
    EXPECT_EQ(module.Open(), kRtasNoError);
    EXPECT_EQ(module.Close(), kRtasNoError);
    EXPECT_EQ(module.Group(), group);
    EXPECT_EQ(host.Registered(), 1);
  }
  // Unloading ran the close procedure: the group is gone and the resource file released.
  EXPECT_EQ(host.OpenResourceFiles(), 0);
}

TEST(RtasModuleEntry, WithDaeTheHostOpensTheModuleThroughItsProcedures)
{
  HostLibraries host(true);
  ASSERT_TRUE(host.Ok());
  {
    Module module(ModulePath());
    ASSERT_TRUE(module.Loaded());
    EXPECT_TRUE(host.DaeHasProcs());
    EXPECT_EQ(module.Group(), nullptr);
    EXPECT_EQ(host.Registered(), 0);

    ASSERT_EQ(host.DaeOpen(), kRtasNoError);
    CEffectGroup* group = module.Group();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(host.OpenResourceFiles(), 1);
    EXPECT_EQ(AsRegistered(host.LastResourceFile()), ResourceFileOf(ModulePath()));

    // WinPlugInOpen shares the count; the last close destroys the group.
    EXPECT_EQ(module.Open(73), kRtasNoError);
    EXPECT_EQ(host.DaeClose(), kRtasNoError);
    EXPECT_EQ(module.Group(), group);
    EXPECT_EQ(module.Close(), kRtasNoError);
    EXPECT_EQ(module.Group(), nullptr);
    EXPECT_EQ(host.OpenResourceFiles(), 0);

    // Closed modules open again; a close without an open changes nothing.
    EXPECT_EQ(module.Close(), kRtasNoError);
    ASSERT_EQ(host.DaeOpen(), kRtasNoError);
    EXPECT_NE(module.Group(), nullptr);
    EXPECT_EQ(host.Registered(), 2);
    EXPECT_EQ(host.DaeClose(), kRtasNoError);
    EXPECT_EQ(module.Group(), nullptr);
  }
}

TEST(RtasModuleEntry, WithDaeUnloadingLeavesClosingToTheHost)
{
  HostLibraries host(true);
  {
    Module module(ModulePath());
    ASSERT_EQ(host.DaeOpen(), kRtasNoError);
    ASSERT_EQ(host.DaeClose(), kRtasNoError);
    ASSERT_EQ(host.DaeOpen(), kRtasNoError);
    EXPECT_EQ(host.OpenResourceFiles(), 1);
    ASSERT_EQ(host.DaeClose(), kRtasNoError);
  }
  EXPECT_EQ(host.OpenResourceFiles(), 0);
  EXPECT_EQ(host.Registered(), 2);
}

TEST(RtasModuleEntry, WinPlugInOpenOpensOnlyWithItsKey)
{
  HostLibraries host(true);
  Module module(ModulePath());
  for (int32_t key : {0, 72, 74, -73})
  {
    EXPECT_EQ(module.Open(key), -1) << key;
    EXPECT_EQ(module.Group(), nullptr) << key;
  }
  EXPECT_EQ(host.Registered(), 0);
  ASSERT_EQ(module.Open(73), kRtasNoError);
  EXPECT_NE(module.Group(), nullptr);
  EXPECT_EQ(module.Close(), kRtasNoError);
  EXPECT_EQ(module.Group(), nullptr);
}

TEST(RtasModuleEntry, NewPlugInKeepsTheOneGroupOfTheModule)
{
  HostLibraries host(false);
  Module module(ModulePath());
  CEffectGroup* group = module.Group();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(module.NewPlugIn(), kRtasNoError);
  EXPECT_EQ(module.Group(), group);
  EXPECT_EQ(group->NumEffectTypes(), 2);
}

#if defined(_WIN32)
TEST(RtasModuleEntry, TheModuleCarriesTheEditorImages)
{
  HostLibraries host(false);
  Module module(ModulePath());
  ASSERT_TRUE(module.Loaded());
  for (int id = 100; id <= 106; ++id)
    EXPECT_NE(FindResourceA(static_cast<HMODULE>(module.Handle()), MAKEINTRESOURCEA(id), "PNG"), nullptr) << id;
}
#else
// The resource file is named by at most 256 characters of path; a longer path is not cut
// into the name of some other file, and the module opens all the same.
TEST(RtasModuleEntry, ResourceFileOnlyForModulePathsOfAtMost256Characters)
{
  namespace fs = std::filesystem;
  const fs::path root = fs::canonical(fs::temp_directory_path()) / ("kalvix-rtas-path-" + std::to_string(::getpid()));
  for (int length : {200, 256, 257, 400})
  {
    // root/<padding>/KalvixLevrider.so, padded to the length wanted.
    const std::string fileName = "KalvixLevrider.so";
    const size_t dirLength = static_cast<size_t>(length) - fileName.size() - 1;
    fs::path dir = root;
    while (dir.string().size() < dirLength)
    {
      const size_t left = dirLength - dir.string().size() - 1; // after the next separator
      size_t part = left < 200 ? left : 200;
      if (left - part == 1) --part; // never leave room for a separator alone
      dir /= std::string(part, 'd');
    }
    fs::create_directories(dir);
    const fs::path copy = dir / fileName;
    fs::copy_file(ModulePath(), copy, fs::copy_options::overwrite_existing);
    ASSERT_EQ(static_cast<int>(copy.string().size()), length);

    HostLibraries host(false);
    {
      Module module(copy.string());
      ASSERT_TRUE(module.Loaded()) << length;
      EXPECT_NE(module.Group(), nullptr) << length;
      EXPECT_EQ(host.Registered(), length <= 256 ? 1 : 0) << length;
      if (length <= 256)
      {
        EXPECT_EQ(host.LastResourceFile(), copy.string() + ".rsr");
      }
    }
    EXPECT_EQ(host.OpenResourceFiles(), 0);
  }
  fs::remove_all(root);
}
#endif
