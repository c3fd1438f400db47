// The module's exports, factory and class information, as a host reads them.
#include <gtest/gtest.h>

#include <cstring>

#include "BundleCopy.h"
#include "ClassId.h"
#include "PluginHost.h"
#include "PluginIdentity.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"
#include "pluginterfaces/vst/ivstunits.h"

using namespace TestHost;

namespace
{
const unsigned char kMostSignificantFirstCid[16] = {0xF2, 0xAE, 0xE7, 0x0D, 0x00, 0xDE, 0x4F, 0x4E,
                                                   'K',  'v',  'l',  'x',  'K',  'z',  'l',  'r'};
// Windows hosts read the first eight bytes as the fields of a COM GUID.
const unsigned char kComGuidCid[16] = {0x0D, 0xE7, 0xAE, 0xF2, 0xDE, 0x00, 0x4E, 0x4F,
                                       'K',  'v',  'l',  'x',  'K',  'z',  'l',  'r'};
#if defined(_WIN32)
const unsigned char (&kExpectedCidBytes)[16] = kComGuidCid;
#else
const unsigned char (&kExpectedCidBytes)[16] = kMostSignificantFirstCid;
#endif

class FactoryTest : public ::testing::Test
{
protected:
  void SetUp() override { ASSERT_TRUE(SharedModule().Loaded()) << SharedModule().Error(); }
  IPluginFactory* factory() { return SharedModule().Factory(); }
};
} // namespace

TEST_F(FactoryTest, ModuleExportsTheEntryPoints)
{
  EXPECT_NE(SharedModule().Symbol("GetPluginFactory"), nullptr);
  EXPECT_NE(SharedModule().Symbol(kModuleEntryExport), nullptr);
  EXPECT_NE(SharedModule().Symbol(kModuleExitExport), nullptr);
  // Our own functions stay inside the module.
  EXPECT_EQ(SharedModule().Symbol("CreatePluginInstance"), nullptr);
  EXPECT_EQ(SharedModule().Symbol("_Z20CreatePluginInstancev"), nullptr);
  EXPECT_EQ(SharedModule().Symbol("_Z23CreateProcessorInstancePv"), nullptr);
  // The macOS entry exports, which the Linux ones lead to, are not the Linux module's.
  EXPECT_EQ(SharedModule().Symbol("bundleEntry"), nullptr);
  EXPECT_EQ(SharedModule().Symbol("bundleExit"), nullptr);
}

#if !defined(_WIN32)
TEST(ModuleEntryTest, EntriesAndExitsArePaired)
{
  // A copy of its own, so that the shared module's count stays as the harness left it.
  ScratchFolder scratch;
  PluginModule module(CopyBundle(BundlePath(), scratch.Path(), "Paired.vst3"));
  ASSERT_TRUE(module.Loaded()) << module.Error();
  auto entry = reinterpret_cast<bool (*)(void*)>(module.Symbol("ModuleEntry"));
  auto exit = reinterpret_cast<bool (*)()>(module.Symbol("ModuleExit"));
  ASSERT_TRUE(entry && exit);
  EXPECT_TRUE(entry(nullptr)); // the second entry
  module.ReleaseFactory();
  EXPECT_TRUE(exit());
  EXPECT_TRUE(exit());
  EXPECT_FALSE(exit()) << "an exit without its entry";
  EXPECT_TRUE(entry(nullptr)) << "entered again, as the harness expects when it unloads";
}
#endif

TEST_F(FactoryTest, FactoryInfoNamesTheMakerWithUnicodeFlag)
{
  PFactoryInfo info;
  ASSERT_EQ(factory()->getFactoryInfo(&info), kResultOk);
  EXPECT_STREQ(info.vendor, "Kalvix");
  EXPECT_NE(std::strstr(info.url, "://"), nullptr) << info.url;
  EXPECT_NE(std::strchr(info.email, '@'), nullptr) << info.email;
  EXPECT_EQ(info.flags, 16);
}

TEST_F(FactoryTest, OneAudioEffectClassWithItsVersionTwoInfo)
{
  ASSERT_EQ(factory()->countClasses(), 1);

  PClassInfo info;
  ASSERT_EQ(factory()->getClassInfo(0, &info), kResultOk);
  EXPECT_EQ(0, std::memcmp(info.cid, kExpectedCidBytes, 16));
  // The SDK lays out the same four words as this platform's hosts expect.
  const FUID sdkLayout(0xF2AEE70D, 0x00DE4F4E, PluginIdentity::kMfrID, PluginIdentity::kUniqueID);
  EXPECT_EQ(0, std::memcmp(info.cid, sdkLayout.toTUID(), 16));
  EXPECT_EQ(info.cardinality, PClassInfo::kManyInstances);
  EXPECT_STREQ(info.category, "Audio Module Class");
  EXPECT_STREQ(info.name, "KalvixLevrider");

  IPluginFactory2* factory2 = nullptr;
  ASSERT_EQ(factory()->queryInterface(IPluginFactory2::iid, reinterpret_cast<void**>(&factory2)), kResultOk);
  PClassInfo2 info2;
  ASSERT_EQ(factory2->getClassInfo2(0, &info2), kResultOk);
  EXPECT_EQ(0, std::memcmp(info2.cid, kExpectedCidBytes, 16));
  EXPECT_EQ(info2.cardinality, 0x7FFFFFFF);
  EXPECT_STREQ(info2.category, "Audio Module Class");
  EXPECT_STREQ(info2.name, "KalvixLevrider");
  EXPECT_EQ(info2.classFlags, 2u);
  EXPECT_STREQ(info2.subCategories, "Fx|Tools");
  EXPECT_STREQ(info2.vendor, ""); // the vendor is in the factory information only
  EXPECT_STREQ(info2.version, "1.2.3");
  EXPECT_STREQ(info2.sdkVersion, "VST 3.5.2");
  factory2->release();

  IPluginFactory3* factory3 = nullptr;
  ASSERT_EQ(factory()->queryInterface(IPluginFactory3::iid, reinterpret_cast<void**>(&factory3)), kResultOk);
  PClassInfoW infoW;
  ASSERT_EQ(factory3->getClassInfoUnicode(0, &infoW), kResultOk);
  EXPECT_EQ(ToAscii(infoW.name), "KalvixLevrider");
  EXPECT_EQ(ToAscii(infoW.version), "1.2.3");
  factory3->release();

  EXPECT_NE(factory()->getClassInfo(1, &info), kResultOk);
  EXPECT_NE(factory()->getClassInfo(-1, &info), kResultOk);
}

TEST_F(FactoryTest, RepeatedRequestsShareTheFactory)
{
  IPluginFactory* first = SharedModule().RequestFactory();
  IPluginFactory* second = SharedModule().RequestFactory();
  EXPECT_EQ(first, factory());
  EXPECT_EQ(second, factory());
  // The module holds one reference, the two requests one each: this add-ref shows four.
  EXPECT_EQ(second->addRef(), 4u);
  second->release();
  second->release();
  first->release();
}

TEST(FactoryLifetimeTest, AReleasedFactoryIsRebuiltWithTheSameClassInfo)
{
  PluginModule module(BundlePath());
  ASSERT_TRUE(module.Loaded()) << module.Error();
  IPluginFactory* factory = module.Factory();
  const uint32 refs = factory->addRef();
  factory->release();
  if (refs != 2) GTEST_SKIP() << "another holder keeps the factory alive in this process";

  IPluginFactory2* f2 = nullptr;
  PClassInfo2 before;
  ASSERT_EQ(factory->queryInterface(IPluginFactory2::iid, reinterpret_cast<void**>(&f2)), kResultOk);
  ASSERT_EQ(f2->getClassInfo2(0, &before), kResultOk);
  f2->release();

  module.ReleaseFactory(); // the last reference: the factory goes
  IPluginFactory* again = module.RequestFactory();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->addRef(), 2u); // a new factory, with only the request's reference
  again->release();
  ASSERT_EQ(again->queryInterface(IPluginFactory2::iid, reinterpret_cast<void**>(&f2)), kResultOk);
  PClassInfo2 after;
  ASSERT_EQ(f2->getClassInfo2(0, &after), kResultOk);
  EXPECT_EQ(0, std::memcmp(&before, &after, sizeof before));
  f2->release();
  again->release();
}

TEST_F(FactoryTest, CreateAnswersUnknownClassesAndInterfacesWithNoInterface)
{
  TUID cid;
  PluginClassId(cid);
  TUID other = {};
  void* obj = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(factory()->createInstance(other, IComponent::iid, &obj), kNoInterface);
  EXPECT_EQ(obj, nullptr);

  obj = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(factory()->createInstance(cid, IPluginFactory::iid, &obj), kNoInterface);
  EXPECT_EQ(obj, nullptr);

  for (const FUID* iid : {&IComponent::iid, &IAudioProcessor::iid, &IEditController::iid, &FUnknown::iid})
  {
    obj = nullptr;
    ASSERT_EQ(factory()->createInstance(cid, iid->toTUID(), &obj), kResultOk);
    ASSERT_NE(obj, nullptr);
    static_cast<FUnknown*>(obj)->release();
  }
}

TEST_F(FactoryTest, ComponentOffersTheControllerAndUnitInterfaces)
{
  Instance plug;
  ASSERT_TRUE(plug.Ok());
  TUID classId;
  EXPECT_NE(plug.component->getControllerClassId(classId), kResultOk); // controller is the component
  for (const FUID* iid : {&IUnitInfo::iid, &IEditController2::iid, &IConnectionPoint::iid, &IPluginBase::iid,
                          &IMidiMapping::iid})
  {
    void* obj = nullptr;
    EXPECT_EQ(plug.component->queryInterface(iid->toTUID(), &obj), kResultOk);
    if (obj) static_cast<FUnknown*>(obj)->release();
  }
}

TEST(ClassIdLayoutTest, WindowsAndOtherBuildsDifferOnlyInTheFirstEightBytes)
{
  uint32_t words[4];
  ClassId::PluginWords(words);
  unsigned char com[16], be[16];
  ClassId::MakeBytes(words, ClassId::Layout::kComGuid, com);
  ClassId::MakeBytes(words, ClassId::Layout::kMostSignificantFirst, be);

  EXPECT_EQ(0, std::memcmp(com, kComGuidCid, 16));
  EXPECT_EQ(0, std::memcmp(be, kMostSignificantFirstCid, 16));
  EXPECT_EQ(0, std::memcmp(com + 8, "KvlxKzlr", 8));
  EXPECT_EQ(0, std::memcmp(be + 8, "KvlxKzlr", 8));
#if defined(_WIN32)
  EXPECT_EQ(ClassId::kNativeLayout, ClassId::Layout::kComGuid);
#else
  EXPECT_EQ(ClassId::kNativeLayout, ClassId::Layout::kMostSignificantFirst);
#endif
}
