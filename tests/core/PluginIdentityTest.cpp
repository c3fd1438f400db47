// Identity, channel layouts and the framework base the identity sets up.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KalvixLevrider.h"

namespace
{
// A bare base of a given identity: nothing but what the base constructor makes.
class BarePlug : public IPlugBase
{
public:
  explicit BarePlug(const IPlugConfig& config) : IPlugBase(config) {}
  void BeginInformHostOfParamChange(int) override {}
  void InformHostOfParamChange(int, double) override {}
  void EndInformHostOfParamChange(int) override {}
};
} // namespace

TEST(PluginIdentity, ChannelSlotsPerFormat)
{
  const struct { const char* format; IPlugConfig config; int inputs, outputs, layouts; } cases[] = {
    {"VST3", PluginIdentity::kVst3, 4, 2, 6},
    {"AAX", PluginIdentity::kAax, 3, 2, 2},
    {"RTAS", PluginIdentity::kRtas, 3, 2, 2},
  };
  for (const auto& c : cases)
  {
    BarePlug plug(c.config);
    EXPECT_EQ(c.inputs, plug.NInChannels()) << c.format;
    EXPECT_EQ(c.outputs, plug.NOutChannels()) << c.format;
    EXPECT_EQ(c.layouts, plug.NChannelIO()) << c.format;
  }
  BarePlug vst3(PluginIdentity::kVst3);
  EXPECT_EQ(std::make_pair(1, 1), vst3.GetChannelIO(0));
  EXPECT_EQ(std::make_pair(4, 2), vst3.GetChannelIO(5));
}

TEST(PluginIdentity, BaseStartsWithUninitialisedParametersAndEmptyPreset)
{
  BarePlug plug(PluginIdentity::kVst3);
  ASSERT_EQ(20, plug.NParams());
  for (int i = 0; i < plug.NParams(); ++i) EXPECT_EQ(IParam::kTypeNone, plug.GetParam(i)->Type());
  ASSERT_EQ(1, plug.NPresets());
  EXPECT_STREQ("empty", plug.GetPresetName(0));
  EXPECT_EQ(-1, plug.GetHost());
  EXPECT_EQ(44100., plug.GetSampleRate());
}

TEST(PluginIdentity, CodesNamesAndVersions)
{
  EXPECT_EQ(0x4B7A6C72, PluginIdentity::kUniqueID); // 'Kzlr'
  EXPECT_EQ(0x4B766C78, PluginIdentity::kMfrID);    // 'Kvlx'
  const struct { int version; const char* text; } versions[] = {
    {PluginIdentity::kVersionVst3, "1.2.3"}, {PluginIdentity::kVersionAax, "1.2.3"}, {PluginIdentity::kVersionRtas, "1.2.2"},
  };
  for (const auto& v : versions)
  {
    char text[16];
    PluginIdentity::FormatVersion(v.version, text, sizeof(text));
    EXPECT_STREQ(v.text, text);
  }
  EXPECT_EQ(1, PluginIdentity::VersionMajor(0x010203));
  EXPECT_EQ(2, PluginIdentity::VersionMinor(0x010203));
  EXPECT_EQ(3, PluginIdentity::VersionPatch(0x010203));

  auto plug = std::make_unique<KalvixLevrider>();
  EXPECT_STREQ("KalvixLevrider", plug->GetEffectName());
  EXPECT_STREQ("Kalvix", plug->GetMfrName());
  EXPECT_STREQ("", plug->GetProductName());
  EXPECT_EQ(0x010203, plug->GetEffectVersion());
  EXPECT_EQ(0, plug->GetLatency());
  EXPECT_FALSE(plug->DoesMIDI());
  EXPECT_FALSE(plug->DoesStateChunks());
  EXPECT_FALSE(plug->IsInst());
  EXPECT_EQ(2, plug->NSidechainChannels());
  EXPECT_STREQ("-", plug->GetPresetName(0));
}

TEST(PluginIdentity, HostIdsFromNames)
{
  const struct { const char* name; int id; } hosts[] = {
    {"REAPER", 1}, {"Reaper64", 1}, {"Cubase reaper bridge", kHostCubase}, {"Logic Pro X", 21},
    {"Logic Live", kHostAbletonLive}, {"ProTools", 2}, {"Ardour", kHostArdour}, {"Something", 0},
  };
  for (const auto& h : hosts) EXPECT_EQ(h.id, LookUpHost(h.name)) << h.name;

  auto plug = std::make_unique<KalvixLevrider>();
  EXPECT_EQ(-1, plug->GetHost());
  plug->SetHost("rEaPeR");
  EXPECT_EQ(1, plug->GetHost());
}
