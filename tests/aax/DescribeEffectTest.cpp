// The effect description's walks over its texts, its stem formats and its setup record, with
// texts other than the plug-in's own.
#include <gtest/gtest.h>

#include <ostream>

#include "AAX_CIPlugParameters.h"
#include "LocalRegistration.h"
#include "ParamNames.h"

using namespace AaxHost;
using EffectDescription::Texts;

namespace
{
struct NamesCase
{
  const char* name;
  const char* text;
  std::vector<std::string> names;
};

void PrintTo(const NamesCase& c, std::ostream* os) { *os << c.name; }

class NamesWalkTest : public ::testing::TestWithParam<NamesCase>
{
};

TEST_P(NamesWalkTest, EachLineIsANameAndAPackageName)
{
  const NamesCase c = GetParam();
  LocalRegistration reg(Texts{c.text, "Kalvix\n", "2-1 3-2"});
  ASSERT_EQ(reg.result, AAX_SUCCESS);
  ASSERT_NE(reg.Effect(), nullptr);
  EXPECT_EQ(reg.Effect()->Names(), c.names);
  EXPECT_EQ(reg.host->PackageNames(), c.names);

  // The maker's names walk the same way.
  LocalRegistration makers(Texts{"KalvixLevrider\n", c.text, "2-1 3-2"});
  EXPECT_EQ(makers.host->ManufacturerNames(), c.names);
}

INSTANTIATE_TEST_SUITE_P(Texts, NamesWalkTest,
                         ::testing::Values(NamesCase{"the plug-in's own", "KalvixLevrider\n", {"KalvixLevrider"}},
                                           NamesCase{"empty", "", {}},
                                           NamesCase{"two lines", "Long Name\nShort\n", {"Long Name", "Short"}},
                                           NamesCase{"last line unended", "One\nTwo", {"One", "Two"}},
                                           NamesCase{"empty line ends it", "One\n\nTwo\n", {"One"}},
                                           NamesCase{"empty first line", "\nOne\n", {}}),
                         PrintedName());

struct LayoutsCase
{
  const char* name;
  const char* text;
  // Per component: input stem, output stem, native id, AudioSuite id.
  std::vector<std::vector<uint32_t>> components;
};

void PrintTo(const LayoutsCase& c, std::ostream* os) { *os << c.name; }

class LayoutsWalkTest : public ::testing::TestWithParam<LayoutsCase>
{
};

constexpr uint32_t kN1 = AAX_FourCC('E', 'F', 'N', '1'), kN2 = AAX_FourCC('E', 'F', 'N', '2');
constexpr uint32_t kA1 = AAX_FourCC('E', 'F', 'A', '1'), kA2 = AAX_FourCC('E', 'F', 'A', '2');

TEST_P(LayoutsWalkTest, EachTokenThatReadsAsTwoNumbersIsAComponent)
{
  const LayoutsCase c = GetParam();
  LocalRegistration reg(Texts{"KalvixLevrider\n", "Kalvix\n", c.text});
  ASSERT_NE(reg.Effect(), nullptr);
  const auto& components = reg.Effect()->Components();
  ASSERT_EQ(components.size(), c.components.size());
  for (size_t k = 0; k < components.size(); ++k)
  {
    SCOPED_TRACE(k);
    const PropertyMap* props = components[k]->Properties();
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(static_cast<uint32_t>(props->Get(AAX_eProperty_InputStemFormat)), c.components[k][0]);
    EXPECT_EQ(static_cast<uint32_t>(props->Get(AAX_eProperty_OutputStemFormat)), c.components[k][1]);
    EXPECT_EQ(static_cast<uint32_t>(props->Get(AAX_eProperty_PlugInID_Native)), c.components[k][2]);
    EXPECT_EQ(static_cast<uint32_t>(props->Get(AAX_eProperty_PlugInID_AudioSuite)), c.components[k][3]);
  }
}

INSTANTIATE_TEST_SUITE_P(
  Texts, LayoutsWalkTest,
  ::testing::Values(
    LayoutsCase{"the plug-in's own", "2-1 3-2", {{0x00000001, 0x00000001, kN1, kA1}, {0x00010002, 0x00010002, kN2, kA2}}},
    // A token that is not two numbers is skipped and gives out no ids.
    LayoutsCase{"a bad token first", "x-1 3-2", {{0x00010002, 0x00010002, kN1, kA1}}},
    LayoutsCase{"a word between", "2-1 stereo 3-2", {{0x00000001, 0x00000001, kN1, kA1}, {0x00010002, 0x00010002, kN2, kA2}}},
    // One input or none is a mono input stem; no outputs, or more than eight, have no stem.
    LayoutsCase{"one input no outputs", "1-0", {{0x00000001, 0xFF9C0000, kN1, kA1}}},
    LayoutsCase{"no inputs nine outputs", "0-9", {{0x00000001, 0xFF9C0000, kN1, kA1}}},
    LayoutsCase{"eight and three channels", "9-8 4-3", {{0x000C0008, 0x000C0008, kN1, kA1}, {0x00020003, 0x00020003, kN2, kA2}}},
    // Only two layouts have ids of their own; a third is not described.
    LayoutsCase{"a third layout", "2-1 3-2 4-2", {{0x00000001, 0x00000001, kN1, kA1}, {0x00010002, 0x00010002, kN2, kA2}}},
    LayoutsCase{"empty", "", {}}),
  PrintedName());

TEST(StemFormatTest, TheStemOfEachChannelCount)
{
  const std::pair<int, uint32_t> cases[] = {{1, 0x00000001}, {2, 0x00010002}, {3, 0x00020003}, {4, 0x00040004},
                                            {5, 0x00050005}, {6, 0x00060006}, {7, 0x00080007}, {8, 0x000C0008},
                                            {0, 0xFF9C0000}, {-1, 0xFF9C0000}, {9, 0xFF9C0000}};
  for (const auto& c : cases) EXPECT_EQ(EffectDescription::StemFormatOf(c.first), c.second) << c.first;
}

TEST(EffectSetupInfoTest, ItsDefaults)
{
  const EffectSetupInfo setup;
  EXPECT_FALSE(setup.mNeedsGlobalMIDI);
  EXPECT_STREQ(setup.mGlobalMIDINodeName, "GlobalMIDI");
  EXPECT_EQ(setup.mGlobalMIDIChannelMask, 0xFFFFu);
  EXPECT_FALSE(setup.mNeedsInputMIDI);
  EXPECT_STREQ(setup.mInputMIDINodeName, "InputMIDI");
  EXPECT_EQ(setup.mInputMIDIChannelMask, 0xFFFFu);
  EXPECT_FALSE(setup.mNeedsTransport);
  EXPECT_STREQ(setup.mTransportMIDINodeName, "Transport");
  EXPECT_EQ(setup.mNumMeters, 0);
  EXPECT_EQ(setup.mNumAdditionalInputMIDINodes, 0);
  for (uint32_t mask : setup.mAdditionalInputMIDINodeChannelMasks) EXPECT_EQ(mask, 1u);
  EXPECT_EQ(setup.mInputStemFormat, 1u);
  EXPECT_EQ(setup.mOutputStemFormat, 1u);
  EXPECT_FALSE(setup.mExtraPropertyFlag);
  EXPECT_TRUE(setup.mCanBypass);
  for (AAX_CTypeID id : {setup.mManufacturerID, setup.mProductID, setup.mPluginID, setup.mAudioSuiteID})
    EXPECT_EQ(id, 0x6E6F6E65u); // 'none'
  EXPECT_EQ(setup.mLatency, 0);
}

TEST(DescribeComponentTest, WhatTheSetupRecordAsksForBecomesTheComponent)
{
  Collection* host = new Collection();
  {
    AAX_VCollection collection(host->Unknown());
    AAX_IEffectDescriptor* effect = collection.NewDescriptor();
    ASSERT_NE(effect, nullptr);
    EffectSetupInfo setup;
    setup.mNeedsGlobalMIDI = true;
    setup.mNeedsInputMIDI = true;
    setup.mInputMIDINodeName = "In";
    setup.mInputMIDIChannelMask = 3;
    setup.mNeedsTransport = true;
    setup.mTransportMIDINodeName = "Other"; // the transport keeps its own name
    setup.mExtraPropertyFlag = true;
    EXPECT_EQ(DescribeComponent(effect, setup), AAX_SUCCESS);
    EXPECT_EQ(DescribeComponent(nullptr, setup), AAX_ERROR_NULL_OBJECT);
  }
  const ComponentDescriptor& component = *host->MadeDescriptors()[0]->Components()[0];
  std::vector<std::string> nodes;
  for (const FieldRequest& request : component.Fields())
    if (request.kind == "midi") nodes.push_back(request.name + "/" + std::to_string(request.mask));
  EXPECT_EQ(nodes, (std::vector<std::string>{"GlobalMIDI/65535", "In/3", "Transport/65535"}));
  const PropertyMap& props = *component.Properties();
  EXPECT_EQ(props.Get(AAX_eProperty_ExtraFlag), 1);
  // 'none' AudioSuite id: no such property.
  EXPECT_FALSE(props.Has(AAX_eProperty_PlugInID_AudioSuite));
  host->Release();
}
} // namespace
