// The bundle's moduleinfo.json: well-formed, in the format's keys, and saying what the loaded
// factory reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "ClassId.h"
#include "JsonReader.h"
#include "ModuleInfo.h"
#include "PluginHost.h"

using namespace TestHost;

namespace
{
std::string ReadFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Text(const JsonValue* value)
{
  return value && value->kind == JsonValue::kString ? value->text : "<not a string>";
}

double Number(const JsonValue* value)
{
  return value && value->kind == JsonValue::kNumber ? value->number : -1.;
}

bool Flag(const JsonValue& flags, const char* name)
{
  const JsonValue* flag = flags.Find(name);
  return flag && flag->kind == JsonValue::kBool && flag->boolean;
}

// The class id bytes a host takes from a CID text: the 32 hex digits in order, except that a host
// on Windows reads the first three GUID fields as numbers and stores them least significant byte
// first.
std::vector<unsigned char> ClassIdAsHostsRead(const std::string& text, ClassId::Layout layout)
{
  if (text.size() != 32) return {};
  std::vector<unsigned char> bytes;
  for (size_t i = 0; i < 32; i += 2)
    bytes.push_back(static_cast<unsigned char>(std::stoul(text.substr(i, 2), nullptr, 16)));
  if (layout == ClassId::Layout::kComGuid)
  {
    std::reverse(bytes.begin(), bytes.begin() + 4);
    std::swap(bytes[4], bytes[5]);
    std::swap(bytes[6], bytes[7]);
  }
  return bytes;
}

std::vector<unsigned char> Bytes(const TUID cid)
{
  return std::vector<unsigned char>(reinterpret_cast<const unsigned char*>(cid),
                                    reinterpret_cast<const unsigned char*>(cid) + sizeof(TUID));
}
} // namespace

// The class id's text is its GUID text in either layout, and reads back as the same bytes.
TEST(ModuleInfoTest, ClassIdTextIsTheGuidTextInEitherLayout)
{
  uint32_t words[4];
  ClassId::PluginWords(words);
  for (const ClassId::Layout layout : {ClassId::Layout::kComGuid, ClassId::Layout::kMostSignificantFirst})
  {
    SCOPED_TRACE(layout == ClassId::Layout::kComGuid ? "COM GUID layout" : "most significant first");
    unsigned char bytes[16];
    ClassId::MakeBytes(words, layout, bytes);
    TUID cid;
    std::memcpy(cid, bytes, sizeof cid);
    const std::string text = ModuleInfo::ClassIdText(cid, layout);
    // F2AEE70D-00DE-4F4E, then the letters of Kvlx and Kzlr.
    EXPECT_EQ(text, "F2AEE70D00DE4F4E4B766C784B7A6C72");
    EXPECT_EQ(ClassIdAsHostsRead(text, layout), Bytes(cid));
  }
}

TEST(ModuleInfoTest, DescribesWhatTheLoadedFactoryReports)
{
  ASSERT_TRUE(SharedModule().Loaded()) << SharedModule().Error();
  const std::string path = BundlePath() + "/Contents/Resources/moduleinfo.json";
  const std::string text = ReadFile(path);
  ASSERT_FALSE(text.empty()) << path;
  JsonValue doc;
  size_t errorAt = 0;
  ASSERT_TRUE(ParseJson(text, &doc, &errorAt)) << "not JSON from byte " << errorAt;
  ASSERT_EQ(doc.kind, JsonValue::kObject);
  EXPECT_EQ(doc.Keys(), (std::vector<std::string>{"Name", "Version", "Factory Info", "Compatibility", "Classes"}));
  EXPECT_EQ(Text(doc.Find("Name")), "KalvixLevrider");

  IPluginFactory* factory = SharedModule().Factory();
  PFactoryInfo factoryInfo;
  ASSERT_EQ(factory->getFactoryInfo(&factoryInfo), kResultOk);
  const JsonValue* info = doc.Find("Factory Info");
  ASSERT_TRUE(info && info->kind == JsonValue::kObject);
  EXPECT_EQ(Text(info->Find("Vendor")), factoryInfo.vendor);
  EXPECT_EQ(Text(info->Find("URL")), factoryInfo.url);
  EXPECT_EQ(Text(info->Find("E-Mail")), factoryInfo.email);
  const JsonValue* flags = info->Find("Flags");
  ASSERT_TRUE(flags && flags->kind == JsonValue::kObject);
  EXPECT_EQ(Flag(*flags, "Unicode"), (factoryInfo.flags & PFactoryInfo::kUnicode) != 0);
  EXPECT_EQ(Flag(*flags, "Classes Discardable"), (factoryInfo.flags & PFactoryInfo::kClassesDiscardable) != 0);
  EXPECT_EQ(Flag(*flags, "Component Non Discardable"),
            (factoryInfo.flags & PFactoryInfo::kComponentNonDiscardable) != 0);

  FUnknownPtr<IPluginFactory2> factory2(factory);
  ASSERT_TRUE(factory2);
  const JsonValue* classes = doc.Find("Classes");
  ASSERT_TRUE(classes && classes->kind == JsonValue::kArray);
  ASSERT_EQ(static_cast<int32>(classes->items.size()), factory->countClasses());
  for (int32 i = 0; i < factory->countClasses(); ++i)
  {
    PClassInfo2 expected;
    ASSERT_EQ(factory2->getClassInfo2(i, &expected), kResultOk);
    const JsonValue& c = classes->items[static_cast<size_t>(i)];
    // The class id a host on this platform takes from the text is the one the factory hands out.
    EXPECT_EQ(Text(c.Find("CID")), ModuleInfo::ClassIdText(expected.cid, ClassId::kNativeLayout));
    EXPECT_EQ(ClassIdAsHostsRead(Text(c.Find("CID")), ClassId::kNativeLayout), Bytes(expected.cid));
    EXPECT_EQ(Text(c.Find("Category")), expected.category);
    EXPECT_EQ(Text(c.Find("Name")), expected.name);
    // The class names no vendor of its own: hosts list it under the factory's.
    EXPECT_EQ(Text(c.Find("Vendor")), expected.vendor[0] ? expected.vendor : factoryInfo.vendor);
    EXPECT_EQ(Text(c.Find("Version")), expected.version);
    EXPECT_EQ(Text(c.Find("SDKVersion")), expected.sdkVersion);
    const JsonValue* subCategories = c.Find("Sub Categories");
    ASSERT_TRUE(subCategories && subCategories->kind == JsonValue::kArray);
    std::string joined;
    for (const JsonValue& sub : subCategories->items) joined += (joined.empty() ? "" : "|") + Text(&sub);
    EXPECT_EQ(joined, expected.subCategories);
    EXPECT_EQ(Number(c.Find("Class Flags")), expected.classFlags);
    EXPECT_EQ(Number(c.Find("Cardinality")), expected.cardinality);
  }
  EXPECT_EQ(Text(doc.Find("Version")), classes->items.empty() ? "" : Text(classes->items[0].Find("Version")));
}

// The reader itself refuses what hosts' parsers refuse.
TEST(ModuleInfoTest, ReaderRefusesMalformedDocuments)
{
  JsonValue doc;
  size_t at = 0;
  for (const char* bad : {"{\"a\": 1,}", "{\"a\" 1}", "[1 2]", "{\"a\": tru}", "{} {}", "\"open", "{\"a\": \"\x01\"}"})
    EXPECT_FALSE(ParseJson(bad, &doc, &at)) << bad;
  ASSERT_TRUE(ParseJson(" {\"a\": [true, false, null, -1.5e2, \"q\\\"\\u0041\"]} ", &doc, &at));
  const JsonValue* a = doc.Find("a");
  ASSERT_TRUE(a && a->items.size() == 5u);
  EXPECT_TRUE(a->items[0].boolean);
  EXPECT_EQ(a->items[3].number, -150.);
  EXPECT_EQ(a->items[4].text, "q\"A");
}
