// The module as an AAX host registers it: what the effect description holds, the answers of
// the exports, and a host that refuses or fails on the way.
#include <gtest/gtest.h>

#include <stdexcept>

#include "AaxTestHost.h"

using namespace AaxHost;

namespace
{
constexpr AAX_CTypeID FourCC(const char (&s)[5]) { return AAX_FourCC(s[0], s[1], s[2], s[3]); }

class RegistrationTest : public ::testing::Test
{
protected:
  void SetUp() override { ASSERT_TRUE(SharedModule().Loaded()) << SharedModule().Error(); }
};
} // namespace

TEST_F(RegistrationTest, DescribesOneEffectUnderItsIdentifierAndHandsOutTheHostsDefinition)
{
  const Registration& reg = SharedRegistration();
  ASSERT_EQ(reg.result, AAX_SUCCESS);
  ASSERT_NE(reg.definition, nullptr);
  EXPECT_EQ(static_cast<void*>(reg.definition), static_cast<void*>(static_cast<IACFPluginDefinition*>(reg.host)));

  const Collection& host = *reg.host;
  ASSERT_EQ(host.Effects().size(), 1u);
  EXPECT_EQ(host.Effects()[0].first, "com.Kalvix.aax.KalvixLevrider");
  const EffectDescriptor& effect = *host.Effects()[0].second;
  EXPECT_EQ(effect.Names(), std::vector<std::string>{"KalvixLevrider"});
  EXPECT_EQ(effect.Categories(), std::vector<uint32_t>{0u});
  EXPECT_EQ(host.PackageNames(), std::vector<std::string>{"KalvixLevrider"});
  EXPECT_EQ(host.ManufacturerNames(), std::vector<std::string>{"Kalvix"});
  EXPECT_EQ(host.PackageVersions(), std::vector<uint32_t>{0x10203u});
  // The effect goes in before the maker's name and the version.
  const std::vector<std::string> expectedCalls = {"NewDescriptor", "AddPackageName", "AddEffect",
                                                  "SetManufacturerName", "SetPackageVersion"};
  EXPECT_EQ(host.Calls(), expectedCalls);
  EXPECT_TRUE(host.OnlyHostReferencesLeft());
}

TEST_F(RegistrationTest, OneComponentPerLayoutWithItsStemsIdsAndProperties)
{
  const EffectDescriptor* effect = SharedRegistration().Effect();
  ASSERT_NE(effect, nullptr);
  ASSERT_EQ(effect->Components().size(), 2u);
  struct Expected
  {
    uint32_t stem;
    AAX_CTypeID native, audioSuite;
  };
  const Expected expected[] = {{0x00000001, FourCC("EFN1"), FourCC("EFA1")},
                               {0x00010002, FourCC("EFN2"), FourCC("EFA2")}};
  for (size_t k = 0; k < 2; ++k)
  {
    SCOPED_TRACE(k);
    const ComponentDescriptor& component = *effect->Components()[k];
    const PropertyMap* props = component.Properties();
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(static_cast<uint32_t>(props->Get(AAX_eProperty_InputStemFormat)), expected[k].stem);
    EXPECT_EQ(static_cast<uint32_t>(props->Get(AAX_eProperty_OutputStemFormat)), expected[k].stem);
    EXPECT_EQ(static_cast<AAX_CTypeID>(props->Get(AAX_eProperty_PlugInID_Native)), expected[k].native);
    EXPECT_EQ(static_cast<AAX_CTypeID>(props->Get(AAX_eProperty_PlugInID_AudioSuite)), expected[k].audioSuite);
    EXPECT_EQ(static_cast<AAX_CTypeID>(props->Get(AAX_eProperty_ManufacturerID)), FourCC("Kvlx"));
    EXPECT_EQ(static_cast<AAX_CTypeID>(props->Get(AAX_eProperty_ProductID)), FourCC("Kzlr"));
    EXPECT_EQ(props->Get(AAX_eProperty_CanBypass), 1);
    ASSERT_TRUE(props->Has(AAX_eProperty_LatencyContribution));
    EXPECT_EQ(props->Get(AAX_eProperty_LatencyContribution), 0);
    EXPECT_FALSE(props->Has(AAX_eProperty_ExtraFlag));

    // The render context: audio in and out, the length, the side-chain, the instance's private
    // data and the host's transport (under its own name, every channel); no MIDI input.
    EXPECT_NE(component.Proc(), nullptr);
    for (const char* kind : {"audioIn", "audioOut", "bufferLength", "sideChain", "private"})
      EXPECT_NE(component.Field(kind), nullptr) << kind;
    ASSERT_NE(component.Field("private"), nullptr);
    EXPECT_EQ(component.Field("private")->size, static_cast<int32_t>(sizeof(void*)));
    int midiNodes = 0;
    for (const FieldRequest& request : component.Fields())
    {
      if (request.kind != "midi") continue;
      ++midiNodes;
      EXPECT_EQ(request.nodeType, AAX_eMIDINodeType_Transport);
      EXPECT_EQ(request.name, "Transport");
      EXPECT_EQ(request.mask, 0xFFFFu);
    }
    EXPECT_EQ(midiNodes, 1);
  }
  EXPECT_EQ(effect->Components()[0]->Proc(), effect->Components()[1]->Proc());
}

TEST_F(RegistrationTest, TwoCreateCallbacksUnderSelectorsZeroAndOne)
{
  const EffectDescriptor* effect = SharedRegistration().Effect();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->ProcPtrCount(), 2u);
  auto createParams =
    reinterpret_cast<AAX_CreateEffectParametersProc>(effect->ProcPtr(kAAX_ProcPtrID_Create_EffectParameters));
  auto createGUI = reinterpret_cast<AAX_CreateEffectGUIProc>(effect->ProcPtr(kAAX_ProcPtrID_Create_EffectGUI));
  ASSERT_NE(createParams, nullptr);
  ASSERT_NE(createGUI, nullptr);

  AAX_IACFEffectParameters* params = createParams();
  ASSERT_NE(params, nullptr);
  void* v2 = nullptr;
  ASSERT_EQ(params->QueryInterface(IID_AAX_IACFEffectParameters_V2, &v2), ACF_OK);
  static_cast<AAX_IACFEffectParameters_V2*>(v2)->Release();
  EXPECT_EQ(params->Release(), 0u);

  AAX_IACFEffectGUI* gui = createGUI();
  ASSERT_NE(gui, nullptr);
  EXPECT_EQ(gui->Release(), 0u);
}

// Each case: a host failing one call, and what the module answers and leaves described.
struct FailureCase
{
  const char* call;
  AAX_Result code;
  AAX_Result expected;
  bool effectAdded;
};

class RegistrationFailureTest : public RegistrationTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(RegistrationFailureTest, CodesAreOredAndTheMakerAndVersionAreStillSet)
{
  const FailureCase c = GetParam();
  Registration reg;
  reg.host->Fail()[c.call] = c.code;
  EXPECT_EQ(reg.Run(SharedModule()), c.expected);
  EXPECT_EQ(reg.host->Effects().size(), c.effectAdded ? 1u : 0u);
  EXPECT_EQ(reg.definition != nullptr, c.expected == AAX_SUCCESS);
  if (std::string(c.call) == "NewDescriptor")
  {
    // Without an effect description nothing else is described.
    EXPECT_EQ(reg.host->Calls(), std::vector<std::string>{"NewDescriptor"});
  }
  else
  {
    EXPECT_EQ(reg.host->ManufacturerNames(), std::vector<std::string>{"Kalvix"});
    EXPECT_EQ(reg.host->PackageVersions(), std::vector<uint32_t>{0x10203u});
  }
  EXPECT_TRUE(reg.host->OnlyHostReferencesLeft());
}

INSTANTIATE_TEST_SUITE_P(
  Calls, RegistrationFailureTest,
  ::testing::Values(FailureCase{"AddName", -20100, -20100, false},
                    FailureCase{"AddCategory", -20101, -20101, false},
                    // Both components fail: the code is ORed with itself.
                    FailureCase{"AddComponent", -20102, -20102, false},
                    FailureCase{"AddProcPtr", 0x100, 0x100, false},
                    FailureCase{"AddMIDINode", 0x200, 0x200, false},
                    FailureCase{"AddEffect", -20103, -20103, false},
                    FailureCase{"NewDescriptor", -1, AAX_ERROR_NULL_OBJECT, false},
                    // Results the effect description ignores.
                    FailureCase{"AddPackageName", -1, AAX_SUCCESS, true},
                    FailureCase{"SetManufacturerName", -1, AAX_SUCCESS, true}),
  [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.call); });

TEST_F(RegistrationTest, TwoFailuresAreOredTogether)
{
  Registration reg;
  reg.host->Fail()["AddName"] = 0x10;
  reg.host->Fail()["AddCategory"] = 0x20;
  EXPECT_EQ(reg.Run(SharedModule()), 0x30);
  EXPECT_TRUE(reg.host->Effects().empty());
}

TEST_F(RegistrationTest, AHostWithoutItsPluginDefinitionGetsNullObject)
{
  Registration reg;
  reg.host->refuseDefinition = true;
  EXPECT_EQ(reg.Run(SharedModule()), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(reg.definition, nullptr);
  EXPECT_EQ(reg.host->Effects().size(), 1u); // described all the same
}

TEST_F(RegistrationTest, AHostWithoutACollectionGetsNullObjectAndNothingIsDescribed)
{
  Registration reg;
  reg.host->refuseCollection = true;
  EXPECT_EQ(reg.Run(SharedModule()), AAX_ERROR_NULL_OBJECT);
  EXPECT_TRUE(reg.host->Calls().empty());
  EXPECT_EQ(SharedModule().RegisterPlugin(nullptr, nullptr), AAX_ERROR_NULL_OBJECT);
}

#if !defined(_WIN32)
// Under Windows an exception must never travel between modules; natively the export's own catch
// is what stands between a throwing host and the host's caller.
TEST_F(RegistrationTest, AnythingThrownBelowTheExportBecomesUnexpected)
{
  Registration reg;
  reg.host->throwOnNewDescriptor = true;
  EXPECT_EQ(reg.Run(SharedModule()), static_cast<ACFRESULT>(0x8000FFFF));
}
#endif

TEST_F(RegistrationTest, TheOtherExportsAnswerAsThinServices)
{
  Module& module = SharedModule();
  ASSERT_TRUE(module.GetSDKVersion && module.GetClassFactory && module.RegisterComponent && module.CanUnloadNow &&
              module.Startup && module.Shutdown);
  acfUInt64 version = 0;
  EXPECT_EQ(module.GetSDKVersion(&version), ACF_OK);
  EXPECT_NE(version, 0u);
  EXPECT_NE(module.GetSDKVersion(nullptr), ACF_OK);

  void* factory = reinterpret_cast<void*>(1);
  EXPECT_LT(module.GetClassFactory(nullptr, IID_IACFUnknown, IID_IACFUnknown, &factory), 0);
  EXPECT_EQ(factory, nullptr);
  IACFComponentDefinition* component = reinterpret_cast<IACFComponentDefinition*>(1);
  EXPECT_LT(module.RegisterComponent(nullptr, 0, &component), 0);
  EXPECT_EQ(component, nullptr);

  Collection* services = new Collection();
  EXPECT_EQ(module.Startup(services->Unknown()), ACF_OK);
  EXPECT_EQ(services->Refs(), 2u);
  EXPECT_EQ(module.Shutdown(services->Unknown()), ACF_OK);
  EXPECT_EQ(services->Refs(), 1u);
  services->Release();
}

TEST_F(RegistrationTest, TheModuleCanUnloadOnlyWhenNoInstanceIsAlive)
{
  Module& module = SharedModule();
  EXPECT_EQ(module.CanUnloadNow(nullptr), ACF_OK);
  {
    Instance plug;
    ASSERT_TRUE(plug.Ok());
    EXPECT_EQ(module.CanUnloadNow(nullptr), ACF_FALSE);
  }
  EXPECT_EQ(module.CanUnloadNow(nullptr), ACF_OK);
}
