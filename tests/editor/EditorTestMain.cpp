// The editor tests read the images and fonts from the source tree.
#include <gtest/gtest.h>

#include "IBitmap.h"
#include "lice_text.h"

int main(int argc, char** argv)
{
  SetImageDirectory(KALVIX_TEST_IMAGE_DIR);
  LICE_Font::SetDirectory(KALVIX_TEST_FONT_DIR);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
