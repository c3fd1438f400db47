// The bundle stand-in: the identifier from Info.plist, opening and finding bundles, resources.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Bundle.h"
#include "BundleCopy.h"
#include "InfoPlist.h"

using TestHost::ScratchFolder;
namespace fs = std::filesystem;

namespace
{
std::string Plist(const std::string& entries)
{
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n" +
         entries + "</dict>\n</plist>\n";
}

const std::string kWellFormed = Plist("\t<key>CFBundleExecutable</key>\n\t<string>KalvixLevrider</string>\n"
                                      "\t<key>CFBundleIdentifier</key>\n\t<string>com.Kalvix.test</string>\n");

void WriteFile(const std::string& path, const std::string& text)
{
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A bundle folder with an Info.plist and the named (empty) resources.
std::string MakeBundle(const std::string& path, const std::string& plist, std::initializer_list<const char*> resources)
{
  if (!plist.empty()) WriteFile(path + "/Contents/Info.plist", plist);
  fs::create_directories(path + "/Contents/Resources");
  for (const char* name : resources) WriteFile(path + "/Contents/Resources/" + name, "");
  return path;
}

struct PlistCase
{
  const char* what;
  std::string text;
  const char* identifier; // "" for none
};

TEST(InfoPlistTest, IdentifierOnlyFromAWellFormedTopLevelStringEntry)
{
  const std::string longId(InfoPlist::kMaxIdentifierLength + 1, 'a');
  const PlistCase cases[] = {
    {"well formed", kWellFormed, "com.Kalvix.test"},
    {"comments and blanks around the value",
     Plist("<!-- <key>CFBundleIdentifier</key><string>no</string> -->\n<key>CFBundleIdentifier</key>\n"
           "  <!-- the bundle's > id -->\n  <string>com.Kalvix.a-b.9</string>\n"),
     "com.Kalvix.a-b.9"},
    {"the first of two", Plist("<key>CFBundleIdentifier</key><string>one</string>"
                               "<key>CFBundleIdentifier</key><string>two</string>"),
     "one"},
    {"only in a nested dictionary",
     Plist("<key>Nested</key><dict><key>CFBundleIdentifier</key><string>com.Kalvix.inner</string></dict>"), ""},
    {"after a nested dictionary",
     Plist("<key>Nested</key><dict><key>Other</key><string>x</string></dict>"
           "<key>CFBundleIdentifier</key><string>com.Kalvix.outer</string>"),
     "com.Kalvix.outer"},
    {"not a string", Plist("<key>CFBundleIdentifier</key><integer>5</integer>"), ""},
    {"an empty string", Plist("<key>CFBundleIdentifier</key><string/>"), ""},
    {"characters outside an identifier", Plist("<key>CFBundleIdentifier</key><string>com/../x</string>"), ""},
    {"a blank inside", Plist("<key>CFBundleIdentifier</key><string>com. x</string>"), ""},
    {"an entity", Plist("<key>CFBundleIdentifier</key><string>com.&amp;x</string>"), ""},
    {"too long", Plist("<key>CFBundleIdentifier</key><string>" + longId + "</string>"), ""},
    {"no key", Plist("<key>CFBundleName</key><string>x</string>"), ""},
    {"unclosed value", Plist("<key>CFBundleIdentifier</key><string>com.Kalvix.test"), ""},
    {"unclosed comment", "<plist><dict><!-- <key>CFBundleIdentifier</key><string>x</string>", ""},
    {"stray closing dictionaries", "</dict></dict><dict><key>CFBundleIdentifier</key><string>x</string>", ""},
    {"binary property list", "bplist00" + std::string(3, '\0') + "CFBundleIdentifier", ""},
    {"empty", "", ""},
  };
  ScratchFolder scratch;
  for (const PlistCase& c : cases)
  {
    const std::string path = scratch.Path() + "/Info.plist";
    WriteFile(path, c.text);
    EXPECT_EQ(InfoPlist::ReadBundleIdentifier(path), c.identifier) << c.what;
  }
}

TEST(InfoPlistTest, EveryTruncationOfTheFileIsReadSafely)
{
  const std::string identifier = "com.Kalvix.test";
  for (size_t length = 0; length <= kWellFormed.size(); ++length)
  {
    std::string value;
    if (InfoPlist::FindTopLevelString(std::string_view(kWellFormed).substr(0, length), "CFBundleIdentifier", &value))
    {
      EXPECT_EQ(value, identifier) << "cut at " << length;
    }
  }
}

TEST(InfoPlistTest, DecodesThePredefinedEntitiesOnly)
{
  std::string value;
  ASSERT_TRUE(InfoPlist::FindTopLevelString(Plist("<key>A&amp;B</key><string>&lt;&quot;&apos;&gt;&amp;</string>"),
                                            "A&B", &value));
  EXPECT_EQ(value, "<\"'>&");
  EXPECT_FALSE(InfoPlist::FindTopLevelString(Plist("<key>A</key><string>&#65;</string>"), "A", &value));
}

TEST(InfoPlistTest, FilesThatAreNotPlainOrTooLargeAreNotRead)
{
  ScratchFolder scratch;
  const std::string missing = scratch.Path() + "/missing.plist";
  EXPECT_EQ(InfoPlist::ReadBundleIdentifier(missing), "");

  const std::string folder = scratch.Path() + "/folder.plist";
  fs::create_directories(folder);
  EXPECT_EQ(InfoPlist::ReadBundleIdentifier(folder), "");

  // A named pipe nobody writes to must not hold the reader.
  const std::string pipe = scratch.Path() + "/pipe.plist";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(InfoPlist::ReadBundleIdentifier(pipe), "");

  const std::string large = scratch.Path() + "/large.plist";
  std::string padded = kWellFormed;
  padded.insert(padded.find("<dict>"), InfoPlist::kMaxFileSize, ' ');
  WriteFile(large, padded);
  EXPECT_EQ(InfoPlist::ReadBundleIdentifier(large), "");
}

TEST(BundleTest, AnOpenBundleIsFoundByItsIdentifierUntilItsLastRelease)
{
  ScratchFolder scratch;
  const std::string path = MakeBundle(scratch.Path() + "/A Bundle.vst3", kWellFormed, {});
  Bundles::BundleRef bundle = Bundles::Open(path.c_str());
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(Bundles::Identifier(bundle), "com.Kalvix.test");
  EXPECT_EQ(Bundles::Path(bundle), fs::canonical(path).string());
  EXPECT_EQ(Bundles::ResourceDirectory(bundle), Bundles::Path(bundle) + "/Contents/Resources");
  EXPECT_EQ(Bundles::ReferenceCount(bundle), 1);

  // The same folder, however it is spelt, is the same bundle.
  Bundles::BundleRef again = Bundles::Open((scratch.Path() + "/./A Bundle.vst3/").c_str());
  EXPECT_EQ(again, bundle);
  EXPECT_EQ(Bundles::ReferenceCount(bundle), 2);
  Bundles::Release(again);

  {
    const Bundles::BundleHolder found(Bundles::FindByIdentifier("com.Kalvix.test"));
    EXPECT_EQ(found.get(), bundle);
    EXPECT_EQ(Bundles::ReferenceCount(bundle), 2);
  }
  EXPECT_EQ(Bundles::FindByIdentifier("com.Kalvix.other"), nullptr);
  EXPECT_EQ(Bundles::FindByIdentifier(""), nullptr);
  EXPECT_EQ(Bundles::FindByIdentifier(nullptr), nullptr);

  EXPECT_EQ(Bundles::Retain(bundle), bundle);
  Bundles::Release(bundle);
  Bundles::Release(bundle);
  EXPECT_EQ(Bundles::FindByIdentifier("com.Kalvix.test"), nullptr);
}

TEST(BundleTest, OnlyExistingFoldersOpen)
{
  ScratchFolder scratch;
  WriteFile(scratch.Path() + "/file.vst3", "");
  EXPECT_EQ(Bundles::Open((scratch.Path() + "/file.vst3").c_str()), nullptr);
  EXPECT_EQ(Bundles::Open((scratch.Path() + "/missing.vst3").c_str()), nullptr);
  EXPECT_EQ(Bundles::Open(""), nullptr);
  EXPECT_EQ(Bundles::Open(nullptr), nullptr);

  // Without an Info.plist the bundle opens but no identifier finds it.
  const Bundles::BundleHolder bare(Bundles::Open(MakeBundle(scratch.Path() + "/Bare.vst3", "", {}).c_str()));
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(Bundles::Identifier(bare.get()), "");
}

TEST(BundleTest, ResourcesArePlainFilesNamedByNameAndType)
{
  ScratchFolder scratch;
  const std::string path = MakeBundle(scratch.Path() + "/R.vst3", kWellFormed, {"knob.png", "knob.PNG.png", "x"});
  fs::create_directories(path + "/Contents/Resources/folder.png");
  const Bundles::BundleHolder bundle(Bundles::Open(path.c_str()));
  ASSERT_NE(bundle, nullptr);
  const std::string resources = Bundles::ResourceDirectory(bundle.get());

  struct Case
  {
    const char* name;
    const char* type;
    const char* file; // "" for none
  };
  const Case cases[] = {
    {"knob", "png", "knob.png"},     {"knob.PNG", "png", "knob.PNG.png"},
    {"knob", "jpg", ""},             {"missing", "png", ""},
    {"folder", "png", ""},           {"../Resources/knob", "png", ""},
    {"..", "png", ""},               {"", "png", ""},
    {"x", "", ""},                   {nullptr, "png", ""},
    {"knob", nullptr, ""},
  };
  for (const Case& c : cases)
  {
    const std::string expected = *c.file ? resources + "/" + c.file : "";
    EXPECT_EQ(Bundles::ResourcePath(bundle.get(), c.name, c.type), expected)
      << (c.name ? c.name : "null") << "." << (c.type ? c.type : "null");
  }
  EXPECT_EQ(Bundles::ResourcePath(nullptr, "knob", "png"), "");
}

TEST(BundleTest, ABinaryLiesInTheBundleTwoFoldersAboveIt)
{
  struct Case
  {
    const char* binary;
    const char* bundle;
  };
  const Case cases[] = {
    {"/usr/lib/vst3/KalvixLevrider.vst3/Contents/x86_64-linux/KalvixLevrider.so", "/usr/lib/vst3/KalvixLevrider.vst3"},
    {"/Library/Audio/Plug-Ins/VST3/K.vst3/Contents/MacOS/KalvixLevrider", "/Library/Audio/Plug-Ins/VST3/K.vst3"},
    {"/home/u/plugins/KalvixLevrider.so", ""},
    {"/Contents/MacOS/KalvixLevrider", ""},
    {"KalvixLevrider.so", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Bundles::BundlePathOfBinary(c.binary), c.bundle) << c.binary;
  // This test program lies in no bundle.
  EXPECT_EQ(Bundles::BundlePathOfCode(reinterpret_cast<const void*>(&Bundles::Open)), "");
}
} // namespace
