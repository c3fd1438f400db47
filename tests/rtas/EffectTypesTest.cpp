// The effect-type definition from a channel-layout string, the stem table and the identifiers,
// in this process.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "EffectTypes.h"
#include "IPlugGroup.h"
#include "PluginIdentity.h"

namespace
{
// A bare group to collect the types of one string.
class TestGroup : public CEffectGroup
{
public:
  explicit TestGroup(const char* channelIO) : mChannelIO(channelIO) {}
  ~TestGroup() override = default;

protected:
  void DefineEffectTypes() override { AddEffectTypes(*this, mChannelIO); }

private:
  const char* mChannelIO;
};

struct Layout
{
  int32_t typeId;
  int32_t inputStem;
  int32_t outputStem;
  bool operator==(const Layout& o) const
  {
    return typeId == o.typeId && inputStem == o.inputStem && outputStem == o.outputStem;
  }
};

std::vector<Layout> LayoutsOf(const char* channelIO)
{
  TestGroup group(channelIO);
  group.Initialize();
  std::vector<Layout> layouts;
  for (int i = 0; i < group.NumEffectTypes(); ++i)
  {
    const CEffectType* type = group.EffectType(i);
    layouts.push_back({type->TypeID(), type->InputStem(), type->OutputStem()});
  }
  return layouts;
}

constexpr int32_t kEFN1 = RtasFourCC('E', 'F', 'N', '1');
constexpr int32_t kEFN2 = RtasFourCC('E', 'F', 'N', '2');
} // namespace

TEST(RtasEffectTypes, OneTypePerLayoutTokenLessTheSideChainInput)
{
  struct Case
  {
    const char* channelIO;
    std::vector<Layout> layouts;
  };
  const Case cases[] = {
    {"2-1 3-2", {{kEFN1, 0, 0}, {kEFN2, 1, 1}}},
    // A token that does not read as two numbers is skipped and takes no id.
    {"x 2-1 3-2", {{kEFN1, 0, 0}, {kEFN2, 1, 1}}},
    {"2-1 junk 3-2", {{kEFN1, 0, 0}, {kEFN2, 1, 1}}},
    {"2 3-2", {{kEFN1, 1, 1}}},
    // One input stays one; none gives no stem; more than eight channels neither.
    {"1-1 0-9", {{kEFN1, 0, 0}, {kEFN2, -1, -1}}},
    {"9-8", {{kEFN1, 12, 12}}},
    // Two ids: a third layout gets no type.
    {"2-1 3-2 4-2", {{kEFN1, 0, 0}, {kEFN2, 1, 1}}},
    {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(LayoutsOf(c.channelIO), c.layouts) << '"' << c.channelIO << '"';
}

TEST(RtasEffectTypes, StemFormatsByChannelCount)
{
  const int32_t expected[] = {-1, 0, 1, 2, 3, 5, 6, 8, 12, -1};
  for (int n = 0; n < 10; ++n) EXPECT_EQ(RtasStemFormatOf(n), expected[n]) << n;
  EXPECT_EQ(RtasStemFormatOf(-1), -1);
  EXPECT_EQ(RtasStemFormatOf(1000), -1);
}

TEST(RtasEffectTypes, IdentifiersOfTheGroup)
{
  // Two little-endian 32-bit ids.
  EXPECT_EQ(std::memcmp(RtasIdentity::kEffectTypeIds, "1NFE2NFE", 8), 0);
  EXPECT_EQ(std::string(RtasIdentity::kManufacturerNames), std::string(PluginIdentity::kMfrName) + "\n");
  EXPECT_EQ(std::string(RtasIdentity::kPlugInNames), std::string(PluginIdentity::kEffectName) + "\n");
  EXPECT_EQ(std::string(RtasIdentity::kTypeNames), std::string(PluginIdentity::kEffectName) + "\n");
}
