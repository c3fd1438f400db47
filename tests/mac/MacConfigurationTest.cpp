// Compiled as the macOS configuration compiles the plug-in and its module (KALVIX_MACOS): the
// module entered with its bundle, the class id, and no processor probe, so that the reference
// filters always take the per-sample path.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "BundleEntry.h"
#include "CpuFeatures.h"
#include "EditorGraphics.h"
#include "IControl.h"
#include "KalvixLevrider.h"
#include "RefFilterCascade.h"
#include "pluginterfaces/base/ipluginbase.h"

#if !defined(KALVIX_MACOS)
#error "this test is built with the macOS configuration's definition"
#endif

extern "C" Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory();

namespace
{
// A fresh high-pass over a block of a constant pair.
std::vector<double> HighPassOfAFreshFilter()
{
  Dsp::ButterHighPass<1, 2> filter;
  filter.SetNormalizedCutoff(100. / 48000.);
  std::vector<double> frames(2 * 64, 0.5);
  filter.ProcessCascade(64, frames.data(), 0);
  return frames;
}

TEST(MacConfigurationTest, NoProbeRunsAndTheFiltersTakeThePerSamplePath)
{
  EXPECT_FALSE(Dsp::CpuHasSse3());
  const std::vector<double> unprobed = HighPassOfAFreshFilter();
  {
    Dsp::ScopedSse3Override perSample(false);
    EXPECT_EQ(HighPassOfAFreshFilter(), unprobed);
  }
  // The vector path would fade the fresh filter in: the first frame tells them apart.
  Dsp::ScopedSse3Override vector(true);
  EXPECT_NE(HighPassOfAFreshFilter()[0], unprobed[0]);
}

TEST(MacConfigurationTest, TheModuleEntersWithItsBundleAndTheEditorFindsItsImages)
{
  {
    // The host's reference goes once the module has entered: the entry holds its own.
    const Bundles::BundleHolder bundle(Bundles::Open(KALVIX_VST3_BUNDLE));
    ASSERT_NE(bundle, nullptr);
    ASSERT_TRUE(bundleEntry(bundle.get()));
  }
  {
    KalvixLevrider plug;
    IGraphics* editor = plug.GetGUI();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->NControls(), 25);
    for (int i = 0; i < editor->NControls(); ++i) EXPECT_FALSE(editor->GetControl(i)->IsHidden()) << "control " << i;
  }
  EXPECT_TRUE(bundleExit());
  EXPECT_EQ(Bundles::FindByIdentifier(MacBundle::kBundleID), nullptr) << "released at the last exit";
}

TEST(MacConfigurationTest, TheClassIdIsStoredMostSignificantByteFirst)
{
  const unsigned char expected[16] = {0xF2, 0xAE, 0xE7, 0x0D, 0x00, 0xDE, 0x4F, 0x4E,
                                      'K',  'v',  'l',  'x',  'K',  'z',  'l',  'r'};
  Steinberg::IPluginFactory* factory = GetPluginFactory();
  ASSERT_NE(factory, nullptr);
  Steinberg::PClassInfo info;
  ASSERT_EQ(factory->getClassInfo(0, &info), Steinberg::kResultOk);
  EXPECT_EQ(std::memcmp(info.cid, expected, sizeof(expected)), 0);
  factory->release();
}
} // namespace
