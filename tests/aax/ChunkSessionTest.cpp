// Saving and restoring the settings chunk as Pro Tools does it, over many seeded editing sessions:
// the host hands back every parameter the restore set, and the saved values still come back
// exactly, into a fresh instance, into the same one after other edits and into one with every link
// on; the restored instance sounds as the one that was saved, and compares equal to its chunk.
// Records cut short or garbled are refused with nothing changed or taken whole.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "AaxTestHost.h"
#include "HostSignals.h"
#include "StateSessions.h"

using namespace AaxHost;
using namespace StateSessions;

namespace
{
constexpr AAX_CTypeID kChunkID = AAX_FourCC('K', 'z', 'l', 'r');
constexpr int kSessions = 300;
constexpr int kStateBytes = 160;

// The data of a saved record.
std::vector<unsigned char> DataOf(const std::vector<unsigned char>& record)
{
  if (record.size() < 56 + static_cast<size_t>(kStateBytes)) return {};
  return std::vector<unsigned char>(record.begin() + 56, record.begin() + 56 + kStateBytes);
}

// The test is also the session checks' host (CheckSavedSessions).
class ChunkSessionTest : public ::testing::Test
{
public:
  // A new instance whose engine follows its parameters (its own chunk restored into it).
  static std::unique_ptr<Instance> New()
  {
    auto plug = std::make_unique<Instance>(1, 44100.);
    EXPECT_TRUE(plug->Ok());
    Restore(*plug, plug->SaveChunk());
    return plug;
  }

  // Each edit as the host's parameter update.
  static void Apply(Instance& plug, const std::vector<ParamEdit>& edits)
  {
    for (const ParamEdit& edit : edits)
      ASSERT_EQ(plug.Update(std::to_string(edit.param + 1).c_str(), edit.position), AAX_SUCCESS);
  }

  // A restore as the host makes it: the chunk, then the host's parameters handed back.
  static AAX_Result SetChunk(Instance& plug, std::vector<unsigned char> record)
  {
    const AAX_Result result = plug.effect->SetChunk(kChunkID, AsChunk(record));
    plug.controller->Pump(plug.effect);
    return result;
  }
  static bool Restore(Instance& plug, const std::vector<unsigned char>& record)
  {
    return SetChunk(plug, record) == AAX_SUCCESS;
  }
  static std::vector<unsigned char> Save(Instance& plug) { return plug.SaveChunk(); }
  static std::vector<unsigned char> Values(const std::vector<unsigned char>& record) { return DataOf(record); }

  static std::vector<float> Render(Instance& plug)
  {
    std::vector<float> sound;
    for (int offset = 0; offset < 1024; offset += 256)
    {
      std::vector<std::vector<float>> programme(2, std::vector<float>(256));
      std::vector<float> reference(256);
      for (int i = 0; i < 256; ++i)
      {
        const double t = offset + i;
        programme[0][static_cast<size_t>(i)] = static_cast<float>(HostSignals::Sample(HostSignals::kProgrammeLeft, t));
        programme[1][static_cast<size_t>(i)] = static_cast<float>(HostSignals::Sample(HostSignals::kProgrammeRight, t));
        reference[static_cast<size_t>(i)] = static_cast<float>(HostSignals::Sample(HostSignals::kReferenceLeft, t));
      }
      std::vector<std::vector<float>> out(2, std::vector<float>(256));
      plug.Render(programme, &reference, out, 256);
      for (const auto& channel : out) sound.insert(sound.end(), channel.begin(), channel.end());
    }
    return sound;
  }

  static bool Matches(Instance& plug, std::vector<unsigned char> record)
  {
    AAX_CBoolean equal = 0;
    EXPECT_EQ(plug.effect->CompareActiveChunk(AsChunk(record), &equal), AAX_SUCCESS);
    return equal != 0;
  }
  static int32_t WholeSizeField() { return kStateBytes; }
  static int SetRecord(Instance& plug, const std::vector<unsigned char>& record) { return SetChunk(plug, record); }
  static int Taken() { return AAX_SUCCESS; }
  static int Refused() { return AAX_ERROR_INVALID_CHUNK_ID; }
  static int32_t Changes(Instance& plug)
  {
    int32_t changes = -1;
    plug.effect->GetNumberOfChanges(&changes);
    return changes;
  }
  // A record short of the state compares as different, never as an error.
  static void CheckCompare(Instance& plug, const std::vector<unsigned char>& record, bool whole)
  {
    if (!whole)
    {
      EXPECT_FALSE(Matches(plug, record));
    }
  }
};
} // namespace

TEST_F(ChunkSessionTest, RestoredSessionsGiveBackTheValuesAndTheSound)
{
  CheckSavedSessions(*this, 20261214, kSessions);
}

TEST_F(ChunkSessionTest, CutAndGarbledRecordsAreTakenWholeOrChangeNothing)
{
  CheckFaultyRecords(*this, 5, 500);
}

// A host record whose size field says how much room it has: too little gets an error and nothing.
TEST_F(ChunkSessionTest, SavesIntoRecordsWithTooLittleRoomFail)
{
  Random random(3);
  std::unique_ptr<Instance> plug = New();
  for (int round = 0; round < 200; ++round)
  {
    Apply(*plug, AnyEdits(random, 2));
    const std::vector<unsigned char> expected = DataOf(plug->SaveChunk());
    const int32_t extremes[] = {INT32_MIN, -1, INT32_MAX};
    const int32_t room = round < 180 ? round - 20 : round < 190 ? extremes[random.Below(3)] : 160 + random.Below(100);
    SCOPED_TRACE(testing::Message() << "room " << room);
    std::vector<unsigned char> record = ChunkRecord(kChunkID, room, kStateBytes);
    const std::vector<unsigned char> untouched = record;
    const bool fits = room == 0 || room >= kStateBytes; // 0: the host said nothing
    ASSERT_EQ(plug->effect->GetChunk(kChunkID, AsChunk(record)), fits ? AAX_SUCCESS : AAX_ERROR_INVALID_CHUNK_ID);
    if (fits)
    {
      EXPECT_EQ(DataOf(record), expected);
    }
    else
    {
      EXPECT_EQ(record, untouched);
    }
  }
}
