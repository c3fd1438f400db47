// How a plug-in sees a host block that its binding hands over in parts.
#include <vector>

#include <gtest/gtest.h>

#include "HostBlockParts.h"

namespace
{
// One call to Take: the frames passed in, and the block size and first and last flags the part
// must report.
struct Call
{
  int frames;
  int blockFrames;
  bool first, last;
};

struct PartsCase
{
  const char* name;
  int announced; // 0: no announcement
  std::vector<Call> calls;
};

class HostBlockPartsTest : public ::testing::TestWithParam<PartsCase>
{
};

TEST_P(HostBlockPartsTest, EachCallKnowsItsBlock)
{
  HostBlockParts parts;
  // A case announces a block only when announced is nonzero; otherwise Take runs with no Begin at
  // all.
  if (GetParam().announced) parts.Begin(GetParam().announced);
  int index = 0;
  for (const Call& call : GetParam().calls)
  {
    const HostBlockParts::Part part = parts.Take(call.frames);
    EXPECT_EQ(part.blockFrames, call.blockFrames) << "call " << index;
    EXPECT_EQ(part.first, call.first) << "call " << index;
    EXPECT_EQ(part.last, call.last) << "call " << index;
    ++index;
  }
}

// With 9000 announced, the parts 4096 + 4096 + 808 add up to 9000, so the third part is last and
// the next call stands alone. With 1000 announced, a second call of 600 is more than the 400
// frames left, so it stands alone. Negative frames give a block of 0.
INSTANTIATE_TEST_SUITE_P(
  Cases, HostBlockPartsTest,
  ::testing::Values(
    PartsCase{"unannounced_calls_stand_alone", 0, {{512, 512, true, true}, {7, 7, true, true}}},
    PartsCase{"announced_parts_make_one_block", 9000,
              {{4096, 9000, true, false}, {4096, 9000, false, false}, {808, 9000, false, true}, {5, 5, true, true}}},
    PartsCase{"one_part_is_the_whole_block", 300, {{300, 300, true, true}}},
    PartsCase{"a_call_past_the_block_stands_alone", 1000, {{600, 1000, true, false}, {600, 600, true, true},
                                                           {100, 100, true, true}}},
    PartsCase{"empty_calls", 0, {{0, 0, true, true}, {-3, 0, true, true}}}),
  [](const ::testing::TestParamInfo<PartsCase>& info) { return std::string(info.param.name); });
} // namespace
