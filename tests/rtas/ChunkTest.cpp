// The settings chunk: one chunk (index 1, id 'Kzlr') of 216 bytes whose header the SDK stamps
// with the group's version and maker code; round trips, foreign chunks, comparison.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "HostStateChunk.h"
#include "RtasHost.h"

using namespace RtasTestHost;

namespace
{
constexpr int32_t kKzlr = RtasFourCC('K', 'z', 'l', 'r');
constexpr int32_t kKvlx = RtasFourCC('K', 'v', 'l', 'x');

class RtasChunkTest : public OpenModuleTest
{
protected:
  void SetUp() override
  {
    OpenModuleTest::SetUp();
    ASSERT_TRUE(mono.Ok() && stereo.Ok());
  }
  Instance mono{Type(0)};
  Instance stereo{Type(1)};
};

void SetValue(std::vector<unsigned char>& chunk, int param, double value)
{
  std::memcpy(chunk.data() + HostStateChunk::kDataOffset + 8 * param, &value, sizeof value);
}

int32_t Field(const std::vector<unsigned char>& chunk, int offset)
{
  return HostStateChunk::ReadField(chunk.data(), offset);
}
} // namespace

TEST_F(RtasChunkTest, OneChunkAtIndexOne)
{
  int32_t count = 0, id = 0, size = 0;
  EXPECT_EQ(mono.process->GetNumChunks(&count), kRtasNoError);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(mono.process->GetChunkID(1, &id), kRtasNoError);
  EXPECT_EQ(id, kKzlr);
  for (int32_t index : {0, 2, -1}) EXPECT_EQ(mono.process->GetChunkID(index, &id), kRtasErrChunk) << index;
  EXPECT_EQ(mono.process->GetChunkSize(kKzlr, &size), kRtasNoError);
  EXPECT_EQ(size, 216);
  EXPECT_EQ(mono.process->GetChunkSize(kKvlx, &size), kRtasErrChunk);
}

TEST_F(RtasChunkTest, TheChunkHandedOutCarriesVersionMakerAndTheTwentyValues)
{
  RtasResult result = kRtasErrUnexpected;
  const std::vector<unsigned char> chunk = mono.GetChunk(&result);
  ASSERT_EQ(result, kRtasNoError);
  ASSERT_EQ(chunk.size(), 216u);
  EXPECT_EQ(Field(chunk, HostStateChunk::kSizeOffset), 216);
  EXPECT_EQ(Field(chunk, HostStateChunk::kVersionOffset), 1);
  EXPECT_EQ(Field(chunk, HostStateChunk::kMakerCodeOffset), kKvlx);
  EXPECT_EQ(Field(chunk, HostStateChunk::kChunkIdOffset), kKzlr);
  const std::vector<double> defaults = {0, 500, 1000, 100, 20000, 0, 500, 1000, 12, -12,
                                        50, 0, 0, 0, 0, 0, 0, 0, 0, -20};
  EXPECT_EQ(mono.Values(), defaults);

  // Another id is refused and the record left alone.
  std::vector<unsigned char> other(216, 0xAB);
  EXPECT_EQ(mono.process->GetChunk(kKvlx, reinterpret_cast<RtasChunkHeader*>(other.data())), kRtasErrChunk);
  EXPECT_EQ(other, std::vector<unsigned char>(216, 0xAB));
}

TEST_F(RtasChunkTest, SettingAChunkRestoresTheValuesAndTellsTheHost)
{
  ASSERT_EQ(mono.SetControl(8 + 2, 6), kRtasNoError);   // "Max Gain"
  ASSERT_EQ(mono.SetControl(1 + 2, 42.), kRtasNoError); // "Ref. Attack"
  ASSERT_EQ(mono.SetControl(13 + 2, 2), kRtasNoError);  // "Automation": "Write"
  const std::vector<unsigned char> chunk = mono.GetChunk();
  const int32_t changesBefore = stereo.process->ChangeCount();

  ASSERT_EQ(stereo.SetChunk(chunk), kRtasNoError);
  EXPECT_EQ(stereo.Values(), mono.Values());
  EXPECT_EQ(stereo.process->ChangeCount(), changesBefore + 1);
  // Every parameter's control follows, and the host hears it.
  ASSERT_EQ(stereo.host.events.size(), 20u);
  for (int i = 0; i < 20; ++i)
  {
    const HostControls::Event& event = stereo.host.events[static_cast<size_t>(i)];
    EXPECT_EQ(event.what, 'c');
    EXPECT_EQ(event.control, i + 2);
    EXPECT_EQ(event.value, mono.process->Control(i + 2)->Value()) << i;
    EXPECT_EQ(stereo.process->Control(i + 2)->Value(), event.value) << i;
  }
}

TEST_F(RtasChunkTest, ForeignChunksAreRefusedBeforeThePlugInSeesThem)
{
  std::vector<unsigned char> chunk = mono.GetChunk();
  SetValue(chunk, 10, 77.);
  const std::vector<double> before = stereo.Values();

  std::vector<unsigned char> otherMaker = chunk;
  HostStateChunk::WriteField(otherMaker.data(), HostStateChunk::kMakerCodeOffset, RtasFourCC('A', 'b', 'c', 'd'));
  std::vector<unsigned char> otherId = chunk;
  HostStateChunk::WriteField(otherId.data(), HostStateChunk::kChunkIdOffset, RtasFourCC('A', 'b', 'c', 'd'));
  std::vector<unsigned char> noHeader = chunk;
  HostStateChunk::WriteField(noHeader.data(), HostStateChunk::kSizeOffset, 40);

  for (const auto* refused : {&otherMaker, &otherId, &noHeader})
  {
    EXPECT_EQ(stereo.SetChunk(*refused), kRtasErrChunk);
    EXPECT_EQ(stereo.Values(), before);
  }
  EXPECT_EQ(stereo.process->ChangeCount(), 0);
  EXPECT_TRUE(stereo.host.events.empty());
  EXPECT_EQ(stereo.process->SetChunk(kKzlr, nullptr), kRtasErrChunk);
}

// A record whose size field leaves out part of the twenty values is refused and changes nothing;
// one that covers them is taken whole (bytes beyond them are not read).
TEST_F(RtasChunkTest, AChunkIsTakenWholeOrRefusedWithNothingChanged)
{
  struct Case
  {
    int32_t sizeField;
    bool taken;
  };
  ASSERT_EQ(stereo.SetControl(12 + 2, 1), kRtasNoError);
  ASSERT_EQ(stereo.SetControl(13 + 2, 2), kRtasNoError);
  ASSERT_EQ(stereo.SetControl(14 + 2, 1), kRtasNoError); // the reference link, which a restore must not act on
  std::vector<unsigned char> chunk = mono.GetChunk();
  SetValue(chunk, 2, 2000.);
  for (const Case& c : {Case{0, false}, Case{-1, false}, Case{INT32_MIN, false}, Case{56, false},
                        Case{56 + 8, false}, Case{56 + 100, false}, Case{215, false}, Case{216, true},
                        Case{INT32_MAX, true}})
  {
    SCOPED_TRACE(c.sizeField);
    const std::vector<double> before = stereo.Values();
    const int32_t changesBefore = stereo.process->ChangeCount();
    stereo.host.events.clear();
    std::vector<unsigned char> record = chunk;
    HostStateChunk::WriteField(record.data(), HostStateChunk::kSizeOffset, c.sizeField);
    EXPECT_EQ(stereo.SetChunk(record), c.taken ? kRtasNoError : kRtasErrChunk);
    EXPECT_EQ(stereo.process->ChangeCount(), changesBefore + (c.taken ? 1 : 0));
    EXPECT_EQ(stereo.host.events.size(), c.taken ? 20u : 0u);
    if (!c.taken)
    {
      EXPECT_EQ(stereo.Values(), before);
      continue;
    }
    std::vector<double> expected = mono.Values();
    expected[2] = 2000.;
    EXPECT_EQ(stereo.Values(), expected);
  }
}

TEST_F(RtasChunkTest, CompareTellsWhetherTheChunkHoldsTheCurrentValues)
{
  std::vector<unsigned char> chunk = mono.GetChunk();
  bool equal = false;
  ASSERT_EQ(mono.process->CompareActiveChunk(reinterpret_cast<RtasChunkHeader*>(chunk.data()), &equal), kRtasNoError);
  EXPECT_TRUE(equal);

  struct Case
  {
    double delta;
    bool equal;
  };
  for (const Case& c : {Case{1e-9, true}, Case{0.001, false}})
  {
    std::vector<unsigned char> changed = chunk;
    SetValue(changed, 1, 500. + c.delta);
    ASSERT_EQ(mono.process->CompareActiveChunk(reinterpret_cast<RtasChunkHeader*>(changed.data()), &equal),
              kRtasNoError);
    EXPECT_EQ(equal, c.equal) << c.delta;
  }

  std::vector<unsigned char> otherMaker = chunk, otherId = chunk;
  HostStateChunk::WriteField(otherMaker.data(), HostStateChunk::kMakerCodeOffset, 0);
  HostStateChunk::WriteField(otherId.data(), HostStateChunk::kChunkIdOffset, 0);
  std::vector<std::vector<unsigned char>> refused = {otherMaker, otherId};
  // Size fields too short for the values, down to the most negative one (no overflow on the way).
  for (int32_t sizeField : {100, 215, 0, -1, INT32_MIN, INT32_MIN + 1})
  {
    refused.push_back(chunk);
    HostStateChunk::WriteField(refused.back().data(), HostStateChunk::kSizeOffset, sizeField);
  }
  for (auto& record : refused)
  {
    equal = true;
    EXPECT_EQ(mono.process->CompareActiveChunk(reinterpret_cast<RtasChunkHeader*>(record.data()), &equal),
              kRtasErrChunk)
      << HostStateChunk::ReadField(record.data(), HostStateChunk::kSizeOffset);
  }
}
