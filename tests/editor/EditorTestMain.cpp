// The editor finds its images in the open bundle with its identifier: the built bundle is opened
// here, as a host would have loaded it. The fonts come from the source tree.
#include <gtest/gtest.h>

#include <cstdio>

#include "Bundle.h"
#include "lice_text.h"

int main(int argc, char** argv)
{
  const Bundles::BundleHolder bundle(Bundles::Open(KALVIX_VST3_BUNDLE));
  if (!bundle)
  {
    std::fprintf(stderr, "no bundle at %s\n", KALVIX_VST3_BUNDLE);
    return 1;
  }
  LICE_Font::SetDirectory(KALVIX_TEST_FONT_DIR);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
