// The settings chunk as an AAX host keeps it: one chunk under the plug-in's code, its layout,
// a round trip into another instance, and foreign ids, wrong indices and short records.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>

#include "AaxTestHost.h"
#include "ParamNames.h"

using namespace AaxHost;

namespace
{
constexpr AAX_CTypeID kChunkID = AAX_FourCC('K', 'z', 'l', 'r');
constexpr AAX_CTypeID kForeignID = AAX_FourCC('E', 'l', 's', 'e');
constexpr int kStateBytes = 160;

const double kDefaults[20] = {0, 500, 1000, 100, 20000, 0, 500, 1000, 12, -12, 50, 0, 0, 0, 0, 0, 0, 0, 0, -20};

std::vector<double> DataOf(const std::vector<unsigned char>& record)
{
  std::vector<double> values(20);
  std::memcpy(values.data(), record.data() + 56, kStateBytes);
  return values;
}

// A record holding the given values, with a size field of sizeField.
std::vector<unsigned char> RecordOf(const std::vector<double>& values, int32_t sizeField, AAX_CTypeID id = kChunkID)
{
  std::vector<unsigned char> record = ChunkRecord(id, sizeField, kStateBytes + 64);
  std::memcpy(record.data() + 56, values.data(), values.size() * sizeof(double));
  return record;
}

std::vector<double> Defaults() { return std::vector<double>(kDefaults, kDefaults + 20); }

class ChunkTest : public ::testing::Test
{
protected:
  void SetUp() override { ASSERT_TRUE(plug.Ok()); }
  Instance plug;
};
} // namespace

TEST_F(ChunkTest, OneChunkUnderThePluginsCode)
{
  int32_t count = 0;
  ASSERT_EQ(plug.effect->GetNumberOfChunks(&count), AAX_SUCCESS);
  EXPECT_EQ(count, 1);
  AAX_CTypeID id = 1;
  EXPECT_EQ(plug.effect->GetChunkIDFromIndex(0, &id), AAX_SUCCESS);
  EXPECT_EQ(id, kChunkID);
  for (int32_t index : {1, -1, 7})
  {
    id = 1;
    EXPECT_EQ(plug.effect->GetChunkIDFromIndex(index, &id), AAX_ERROR_INVALID_CHUNK_INDEX) << index;
    EXPECT_EQ(id, 0u);
  }
  uint32_t size = 1;
  EXPECT_EQ(plug.effect->GetChunkSize(kChunkID, &size), AAX_SUCCESS);
  EXPECT_EQ(size, static_cast<uint32_t>(kStateBytes));
  EXPECT_EQ(plug.effect->GetChunkSize(kForeignID, &size), AAX_ERROR_INVALID_CHUNK_ID);
  EXPECT_EQ(size, 0u);
}

TEST_F(ChunkTest, TheChunkHoldsTheTwentyValuesAfterTheHeaderAndLeavesTheHeaderAlone)
{
  const std::vector<unsigned char> record = plug.SaveChunk();
  ASSERT_GE(record.size(), 56u + kStateBytes);
  int32_t sizeField = 0;
  std::memcpy(&sizeField, record.data(), 4);
  EXPECT_EQ(sizeField, kStateBytes);
  EXPECT_EQ(DataOf(record), Defaults());
  const std::vector<unsigned char> untouched = ChunkRecord(kChunkID, 0, kStateBytes);
  for (size_t i = 4; i < 56; ++i) EXPECT_EQ(record[i], untouched[i]) << "header byte " << i;

  std::vector<unsigned char> other = ChunkRecord(kForeignID, 0, kStateBytes);
  EXPECT_EQ(plug.effect->GetChunk(kForeignID, AsChunk(other)), AAX_ERROR_INVALID_CHUNK_ID);
  EXPECT_EQ(plug.effect->GetChunk(kChunkID, nullptr), AAX_ERROR_NULL_OBJECT);
}

TEST_F(ChunkTest, ARoundTripRestoresEveryValueAndTellsTheHost)
{
  ASSERT_EQ(plug.Update("2", 0.3), AAX_SUCCESS);
  ASSERT_EQ(plug.Update("14", 1.), AAX_SUCCESS);
  ASSERT_EQ(plug.Update("20", 0.25), AAX_SUCCESS);
  std::vector<unsigned char> saved = plug.SaveChunk();
  ASSERT_FALSE(saved.empty());

  Instance other;
  ASSERT_TRUE(other.Ok());
  int32_t changes = -1;
  ASSERT_EQ(other.effect->GetNumberOfChanges(&changes), AAX_SUCCESS);
  EXPECT_EQ(changes, 0);
  ASSERT_EQ(other.effect->SetChunk(kChunkID, AsChunk(saved)), AAX_SUCCESS);
  for (int i = 1; i <= 20; ++i)
  {
    const std::string id = std::to_string(i);
    EXPECT_EQ(other.Get(id.c_str()), plug.Get(id.c_str())) << id;
  }
  ASSERT_EQ(other.effect->GetNumberOfChanges(&changes), AAX_SUCCESS);
  EXPECT_EQ(changes, 1);
  // The host's parameters are asked to follow, each with its restored position.
  const std::vector<AutomationRequest> sets = other.controller->Requests("set");
  ASSERT_EQ(sets.size(), 20u);
  for (int i = 0; i < 20; ++i)
  {
    EXPECT_EQ(sets[static_cast<size_t>(i)].id, std::to_string(i + 1));
    EXPECT_EQ(sets[static_cast<size_t>(i)].value, plug.Get(std::to_string(i + 1).c_str()));
  }
  // The host hands them back; nothing moves.
  EXPECT_EQ(other.controller->Pump(other.effect), 20);
  EXPECT_EQ(other.SaveChunk(), plug.SaveChunk());

  AAX_CBoolean equal = 0;
  ASSERT_EQ(other.effect->CompareActiveChunk(AsChunk(saved), &equal), AAX_SUCCESS);
  EXPECT_EQ(equal, 1);
}

// Pro Tools hands back every parameter a restore asked it to follow. With the reference link on,
// handling those as changes would copy "Ref. Attack" into "Ref. Release"; they change nothing,
// and the link still acts on the host's next change.
TEST_F(ChunkTest, TheHostHandingBackTheRestoredValuesChangesNothing)
{
  std::vector<double> values = Defaults();
  values[2] = 2701.; // "Ref. Release"
  values[14] = 1.;   // "Ref. Att. Rel. Link"
  std::vector<unsigned char> record = RecordOf(values, kStateBytes);
  ASSERT_EQ(plug.effect->SetChunk(kChunkID, AsChunk(record)), AAX_SUCCESS);
  EXPECT_EQ(plug.controller->Pump(plug.effect), 20);
  EXPECT_EQ(DataOf(plug.SaveChunk()), values);
  AAX_CBoolean equal = 0;
  ASSERT_EQ(plug.effect->CompareActiveChunk(AsChunk(record), &equal), AAX_SUCCESS);
  EXPECT_EQ(equal, 1);

  // The same value handed over again is a change of the host's own.
  ASSERT_EQ(plug.Update("2", plug.Get("2")), AAX_SUCCESS);
  EXPECT_EQ(DataOf(plug.SaveChunk())[2], 500.);
}

TEST_F(ChunkTest, AForeignChunkIsRefusedAndChangesNothing)
{
  std::vector<double> values = Defaults();
  values[1] = 2000.;
  std::vector<unsigned char> record = RecordOf(values, kStateBytes, kForeignID);
  EXPECT_EQ(plug.effect->SetChunk(kForeignID, AsChunk(record)), AAX_ERROR_INVALID_CHUNK_ID);
  EXPECT_EQ(plug.effect->SetChunk(kChunkID, nullptr), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(DataOf(plug.SaveChunk()), Defaults());
  int32_t changes = -1;
  plug.effect->GetNumberOfChanges(&changes);
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(plug.controller->Requests("set").empty());
}

// Records whose size field covers less (or more) than a whole state: taken whole, or refused
// with nothing changed.
struct SizeCase
{
  int32_t sizeField;
  bool taken;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << "size field " << c.sizeField; }

class ChunkSizeTest : public ChunkTest, public ::testing::WithParamInterface<SizeCase>
{
};

TEST_P(ChunkSizeTest, IsTakenWholeOrRefusedWithNothingChanged)
{
  const SizeCase c = GetParam();
  // Every value away from its default, so that what is restored shows.
  const std::vector<double> stored = {1, 20, 30, 40, 5000, 3, 60, 70, 6, -6, 80, 1, 1, 2, 0, 0, 0, 0, 5, -30};
  // The instance holds other non-default values before, with the reference link on.
  std::vector<unsigned char> before = RecordOf({1, 900, 900, 900, 9000, -3, 900, 900, 9, -9, 90, 1, 1, 1, 1, 0, 0, 0, -5, -50},
                                               kStateBytes);
  ASSERT_EQ(plug.effect->SetChunk(kChunkID, AsChunk(before)), AAX_SUCCESS);
  const std::vector<double> old = DataOf(plug.SaveChunk());
  int32_t changesBefore = -1;
  plug.effect->GetNumberOfChanges(&changesBefore);
  const size_t setsBefore = plug.controller->Requests("set").size();

  std::vector<unsigned char> record = RecordOf(stored, c.sizeField);
  EXPECT_EQ(plug.effect->SetChunk(kChunkID, AsChunk(record)), c.taken ? AAX_SUCCESS : AAX_ERROR_INVALID_CHUNK_ID);
  EXPECT_EQ(DataOf(plug.SaveChunk()), c.taken ? stored : old);
  int32_t changes = -1;
  plug.effect->GetNumberOfChanges(&changes);
  EXPECT_EQ(changes, changesBefore + (c.taken ? 1 : 0));
  EXPECT_EQ(plug.controller->Requests("set").size(), setsBefore + (c.taken ? 20u : 0u));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ChunkSizeTest,
                         ::testing::Values(SizeCase{100, false}, SizeCase{8, false}, SizeCase{0, false},
                                           SizeCase{-56, false}, SizeCase{INT32_MIN, false}, SizeCase{159, false},
                                           SizeCase{160, true}, SizeCase{224, true}),
                         PrintedName());

TEST_F(ChunkTest, CompareSaysEqualOnlyWithinSinglePrecision)
{
  AAX_CBoolean equal = 9;
  std::vector<double> values = Defaults();
  std::vector<unsigned char> same = RecordOf(values, kStateBytes);
  ASSERT_EQ(plug.effect->CompareActiveChunk(AsChunk(same), &equal), AAX_SUCCESS);
  EXPECT_EQ(equal, 1);

  values[4] = 20000. + 1e-5; // beyond single precision
  std::vector<unsigned char> close = RecordOf(values, kStateBytes);
  ASSERT_EQ(plug.effect->CompareActiveChunk(AsChunk(close), &equal), AAX_SUCCESS);
  EXPECT_EQ(equal, 1);

  values = Defaults();
  values[5] = 0.001;
  std::vector<unsigned char> differs = RecordOf(values, kStateBytes);
  ASSERT_EQ(plug.effect->CompareActiveChunk(AsChunk(differs), &equal), AAX_SUCCESS);
  EXPECT_EQ(equal, 0);

  // Another plug-in's chunk counts as equal; a record too short to hold the state does not.
  std::vector<unsigned char> foreign = RecordOf(values, kStateBytes, kForeignID);
  ASSERT_EQ(plug.effect->CompareActiveChunk(AsChunk(foreign), &equal), AAX_SUCCESS);
  EXPECT_EQ(equal, 1);
  std::vector<unsigned char> shortRecord = RecordOf(Defaults(), 100);
  ASSERT_EQ(plug.effect->CompareActiveChunk(AsChunk(shortRecord), &equal), AAX_SUCCESS);
  EXPECT_EQ(equal, 0);

  EXPECT_EQ(plug.effect->CompareActiveChunk(nullptr, &equal), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(plug.effect->CompareActiveChunk(AsChunk(same), nullptr), AAX_ERROR_NULL_OBJECT);
}
