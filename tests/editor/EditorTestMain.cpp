// The editor finds its images in the open bundle with its identifier: the built bundle is opened
// here, as a host would have loaded it. The fonts come from the source tree. On Windows the
// images are this program's own resources, as they are a plug-in module's, and the text is GDI's.
#include <gtest/gtest.h>

#include <cstdio>

#if defined(_WIN32)
#include "ModuleHandle.h"
#else
#include "Bundle.h"
#include "lice_text.h"
#endif

int main(int argc, char** argv)
{
#if defined(_WIN32)
  gHInstance = GetModuleHandleW(nullptr);
#else
  const Bundles::BundleHolder bundle(Bundles::Open(KALVIX_VST3_BUNDLE));
  if (!bundle)
  {
    std::fprintf(stderr, "no bundle at %s\n", KALVIX_VST3_BUNDLE);
    return 1;
  }
  LICE_Font::SetDirectory(KALVIX_TEST_FONT_DIR);
#endif
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
