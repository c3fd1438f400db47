// The tests inside the plug-in: its editor finds its images in the open bundle with its
// identifier, so the native bundle the build made is opened here, as a host would have it. The
// fonts come from the source tree.
#include <gtest/gtest.h>

#include <cstdio>

#include "Bundle.h"
#include "lice_text.h"

int main(int argc, char** argv)
{
  const Bundles::BundleHolder bundle(Bundles::Open(KALVIX_AAX_NATIVE_BUNDLE));
  if (!bundle)
  {
    std::fprintf(stderr, "no bundle at %s\n", KALVIX_AAX_NATIVE_BUNDLE);
    return 1;
  }
  LICE_Font::SetDirectory(KALVIX_TEST_FONT_DIR);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
