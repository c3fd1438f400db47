// What a Windows module carries beside its code: the editor images as resources.
#include <gtest/gtest.h>

#include "EditorResources.h"
#include "PluginHost.h"
#include "ResourceImages.h"

using namespace TestHost;
using namespace EditorResources;

namespace
{
HINSTANCE ModuleInstance()
{
  return static_cast<HINSTANCE>(SharedModule().Handle());
}
} // namespace

TEST(WindowsModuleTest, CarriesTheSevenEditorImagesAsPngResources)
{
  ASSERT_TRUE(SharedModule().Loaded()) << SharedModule().Error();
  struct Image
  {
    int id;
    const char* path;
    int width, height;
  };
  const Image images[] = {
    {kBackgroundId, kBackgroundPath, 480, 520},   {kKnobId, kKnobPath, 64, 8192},
    {kButtonId, kButtonPath, 24, 48},             {kFadeHandleId, kFadeHandlePath, 23, 36},
    {kSwitchId, kSwitchPath, 24, 48},             {kAutomationSelectId, kAutomationSelectPath, 200, 75},
    {kGateKnobId, kGateKnobPath, 32, 3840},
  };
  for (const Image& image : images)
  {
    SCOPED_TRACE(image.path);
    EXPECT_NE(FindResourceExW(ModuleInstance(), L"PNG", MAKEINTRESOURCEW(image.id), kImageResourceLanguage), nullptr);
    LICE_MemBitmap decoded;
    ASSERT_TRUE(DecodeImageFromModuleResource(ModuleInstance(), image.id, image.path, &decoded));
    EXPECT_EQ(decoded.getWidth(), image.width);
    EXPECT_EQ(decoded.getHeight(), image.height);
  }
}

TEST(WindowsModuleTest, ImagesAreFoundOnlyByAPngPathAndAKnownId)
{
  ASSERT_TRUE(SharedModule().Loaded()) << SharedModule().Error();
  LICE_MemBitmap decoded;
  EXPECT_TRUE(DecodeImageFromModuleResource(ModuleInstance(), kKnobId, "RESOURCES/IMG/KNOB.PNG", &decoded));
  EXPECT_FALSE(DecodeImageFromModuleResource(ModuleInstance(), kKnobId, "resources/img/knob.bmp", &decoded));
  EXPECT_FALSE(DecodeImageFromModuleResource(ModuleInstance(), 107, "resources/img/knob.png", &decoded));
  EXPECT_FALSE(DecodeImageFromModuleResource(nullptr, kKnobId, "resources/img/knob.png", &decoded));
}
