// The macOS editor: created with the bundle identifier, finding each image as a "png" resource of
// the open bundle with that identifier; its Cocoa classes are named for this plug-in and format.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Bundle.h"
#include "BundleCopy.h"
#include "CocoaClassRegistry.h"
#include "EditorGraphics.h"
#include "KalvixLevrider.h"

namespace fs = std::filesystem;

namespace
{
constexpr const char* kTestID = "com.Kalvix.test.images";

// A bundle of the test's own identifier holding knob.png, and knob.jpg beside it.
class ImageLookupTest : public testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_FALSE(scratch.Path().empty());
    const std::string bundlePath = scratch.Path() + "/Images.vst3";
    const std::string resources = bundlePath + "/Contents/Resources";
    fs::create_directories(resources);
    fs::copy_file(KALVIX_IMAGE_DIR "/knob.png", resources + "/knob.png");
    fs::copy_file(KALVIX_IMAGE_DIR "/knob.png", resources + "/knob.jpg");
    std::ofstream(bundlePath + "/Contents/Info.plist")
      << "<plist><dict><key>CFBundleIdentifier</key><string>" << kTestID << "</string></dict></plist>";
    bundle.reset(Bundles::Open(bundlePath.c_str()));
    ASSERT_EQ(Bundles::Identifier(bundle.get()), kTestID);
    editor = std::make_unique<IGraphicsMac>(nullptr, 480, 520);
    editor->SetBundleID(kTestID);
  }

  // Each load under an id of its own in this process, so that the module's image list decodes it.
  static const LICE_MemBitmap* Load(IGraphicsMac& graphics, const char* path)
  {
    static int nextId = 7000;
    return graphics.LoadIBitmap(nextId++, path, 128).mData;
  }

  TestHost::ScratchFolder scratch;
  Bundles::BundleHolder bundle;
  std::unique_ptr<IGraphicsMac> editor;
};

TEST_F(ImageLookupTest, ThePngExtensionInAnyCaseNamesAPngResource)
{
  struct Case
  {
    const char* path;
    bool found;
  };
  const Case cases[] = {
    {"resources/img/knob.png", true},  {"resources/img/knob.PNG", true},  {"knob.Png", true},
    {"other/folder/knob.png", true},   {"resources/img/knob.jpg", false}, {"resources/img/knob", false},
    {"resources/img/knob.png.jpg", false}, {"resources/img/gate-knob.png", false}, {"resources/img/.png", false},
    {"resources/img/", false},         {"", false},                       {nullptr, false},
  };
  for (const Case& c : cases)
  {
    const LICE_MemBitmap* image = Load(*editor, c.path);
    EXPECT_EQ(image != nullptr, c.found) << (c.path ? c.path : "null");
    if (image)
    {
      EXPECT_EQ(image->getHeight(), 8192) << c.path;
    }
  }
}

TEST_F(ImageLookupTest, TheIdentifierDecidesWhichBundleIsAsked)
{
  IGraphicsMac unnamed(nullptr, 480, 520);
  EXPECT_EQ(Load(unnamed, "resources/img/knob.png"), nullptr) << "no identifier set";
  IGraphicsMac other(nullptr, 480, 520);
  other.SetBundleID("com.Kalvix.test.absent");
  EXPECT_EQ(Load(other, "resources/img/knob.png"), nullptr);

  // Closed, the bundle is found no more.
  bundle.reset();
  EXPECT_EQ(Load(*editor, "resources/img/knob.png"), nullptr);
}

TEST(EditorGraphicsTest, CreatedWithTheSizeFrameRateAndBundleIdentifier)
{
  const std::unique_ptr<IGraphicsMac> editor(CreateEditorGraphics(nullptr, 480, 520, 0));
  EXPECT_STREQ(editor->GetBundleID(), "com.Kalvix.vst3.KalvixLevrider");
  EXPECT_EQ(editor->Width(), 480);
  EXPECT_EQ(editor->Height(), 520);
  EXPECT_EQ(editor->FPS(), 25);
  EXPECT_STREQ(IGraphicsMac(nullptr, 10, 10).GetBundleID(), "") << "empty until set";
}

TEST(EditorGraphicsTest, TheBuiltBundleCarriesTheEditorsIdentifier)
{
  const Bundles::BundleHolder built(Bundles::Open(KALVIX_VST3_BUNDLE));
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(Bundles::Identifier(built.get()), MacBundle::kBundleID);
  for (const char* name : {"bkg", "knob", "switch", "button", "fade-handle", "automation-select", "gate-knob"})
    EXPECT_NE(Bundles::ResourcePath(built.get(), name, "png"), "") << name;
}

TEST(CocoaClassTest, ThePlugInsEditorRegistersItsFiveClassesOnce)
{
  { KalvixLevrider plug; }
  const std::vector<std::string> expected = {
    "IGraphicsCocoa_vKalvixLevrider_vst3", "IGraphicsMenuRcvr_vKalvixLevrider_vst3",
    "IGraphicsNSMenu_vKalvixLevrider_vst3", "CocoaFormatter_vKalvixLevrider_vst3",
    "CustomCocoaWindow_vKalvixLevrider_vst3"};
  EXPECT_EQ(CocoaClasses::Names(), expected);
  { KalvixLevrider second; }
  EXPECT_EQ(CocoaClasses::Names(), expected);

  // One namespace for the process: a taken name cannot be registered again.
  EXPECT_FALSE(CocoaClasses::Register("IGraphicsCocoa_vKalvixLevrider_vst3"));
  EXPECT_FALSE(CocoaClasses::Register(""));
  EXPECT_TRUE(CocoaClasses::IsRegistered("CocoaFormatter_vKalvixLevrider_vst3"));
  EXPECT_FALSE(CocoaClasses::IsRegistered("CocoaFormatter"));
}
} // namespace
