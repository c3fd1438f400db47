// The editor tests read the images from the source tree (on Windows, from resources).
#include <gtest/gtest.h>

#include "IBitmap.h"

#if defined(_WIN32)
#include "ModuleHandle.h"
#endif

int main(int argc, char** argv)
{
#if defined(_WIN32)
  // The Windows editor reads the images from this program's resources, as from a plug-in's module.
  gHInstance = GetModuleHandleW(nullptr);
#endif
  SetImageDirectory(KALVIX_TEST_IMAGE_DIR);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
