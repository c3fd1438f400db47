// The editor tests read the images from the source tree.
#include <gtest/gtest.h>

#include "IBitmap.h"

int main(int argc, char** argv)
{
  SetImageDirectory(KALVIX_TEST_IMAGE_DIR);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
