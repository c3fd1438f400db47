// What the Windows module carries beside its code: the editor images as resources of type "PNG".
#include <gtest/gtest.h>

#include <windows.h>

#include "AaxTestHost.h"

using namespace AaxHost;

TEST(WindowsModuleTest, CarriesTheSevenEditorImagesAsPngResources)
{
  ASSERT_TRUE(SharedModule().Loaded()) << SharedModule().Error();
  const auto module = static_cast<HMODULE>(SharedModule().Handle());
  const WORD english = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
  for (int id = 100; id <= 106; ++id)
  {
    HRSRC resource = FindResourceExW(module, L"PNG", MAKEINTRESOURCEW(id), english);
    ASSERT_NE(resource, nullptr) << id;
    const DWORD size = SizeofResource(module, resource);
    const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(module, resource)));
    ASSERT_TRUE(bytes && size > 8) << id;
    EXPECT_EQ(bytes[1], 'P') << id; // the PNG signature
    EXPECT_EQ(bytes[2], 'N') << id;
    EXPECT_EQ(bytes[3], 'G') << id;
  }
  EXPECT_EQ(FindResourceExW(module, L"PNG", MAKEINTRESOURCEW(107), english), nullptr);
}
