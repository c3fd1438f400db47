// Saving and restoring the settings chunk as an RTAS host does it, over many seeded editing
// sessions: the saved values come back exactly, into a fresh instance, into the same one after
// other edits and into one with every link on, and the restored instance sounds as the one that
// was saved and compares equal to its chunk. Records cut short or garbled are refused with
// nothing changed or taken whole; compare answers the chunk error for any size field too small.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "HostSignals.h"
#include "HostStateChunk.h"
#include "RtasHost.h"
#include "StateSessions.h"

using namespace RtasTestHost;
using namespace StateSessions;

namespace
{
constexpr int32_t kChunkID = RtasFourCC('K', 'z', 'l', 'r');
constexpr int kSessions = 300;
constexpr int kRecordBytes = 216;

std::vector<unsigned char> DataOf(const std::vector<unsigned char>& record)
{
  if (record.size() < static_cast<size_t>(kRecordBytes)) return {};
  return std::vector<unsigned char>(record.begin() + HostStateChunk::kDataOffset, record.begin() + kRecordBytes);
}

// The test is also the session checks' host (CheckSavedSessions).
class RtasChunkSessionTest : public OpenModuleTest
{
public:
  // A new stereo instance whose engine follows its parameters (its own chunk restored into it).
  std::unique_ptr<Instance> New()
  {
    auto plug = std::make_unique<Instance>(Type(1), 44100.);
    EXPECT_TRUE(plug->Ok());
    EXPECT_EQ(plug->SetChunk(plug->GetChunk()), kRtasNoError);
    return plug;
  }

  // Each edit as the host's change of the parameter's control, at the same place of its range.
  static void Apply(Instance& plug, const std::vector<ParamEdit>& edits)
  {
    for (const ParamEdit& edit : edits)
    {
      const int32_t controlIndex = edit.param + 2;
      const RtasControl* control = plug.process->Control(controlIndex);
      ASSERT_NE(control, nullptr);
      const double number = control->Min() + edit.position * (control->Max() - control->Min());
      ASSERT_EQ(plug.SetControl(controlIndex, control->IsStepped() ? std::round(number) : number), kRtasNoError);
    }
  }

  static std::vector<float> Render(Instance& plug)
  {
    constexpr int kFrames = 1024;
    Channels in = MakeChannels(2, kFrames), out = MakeChannels(2, kFrames);
    FillProgramme(in);
    std::vector<float> reference(kFrames);
    FillSignal(reference, HostSignals::kReferenceLeft);
    for (int offset = 0; offset < kFrames; offset += 256)
      RtasTestHost::Render(plug.realTime, in, out, reference.data(), offset, 256);
    std::vector<float> sound;
    for (const auto& channel : out) sound.insert(sound.end(), channel.begin(), channel.end());
    return sound;
  }

  static RtasResult Compare(Instance& plug, std::vector<unsigned char> record, bool* equal)
  {
    return plug.process->CompareActiveChunk(reinterpret_cast<RtasChunkHeader*>(record.data()), equal);
  }
  static std::vector<unsigned char> Save(Instance& plug) { return plug.GetChunk(); }
  static bool Restore(Instance& plug, const std::vector<unsigned char>& record)
  {
    return plug.SetChunk(record) == kRtasNoError;
  }
  static std::vector<unsigned char> Values(const std::vector<unsigned char>& record) { return DataOf(record); }
  static bool Matches(Instance& plug, const std::vector<unsigned char>& record)
  {
    bool equal = false;
    return Compare(plug, record, &equal) == kRtasNoError && equal;
  }
  static int32_t WholeSizeField() { return kRecordBytes; }
  static int SetRecord(Instance& plug, const std::vector<unsigned char>& record) { return plug.SetChunk(record); }
  static int Taken() { return kRtasNoError; }
  static int Refused() { return kRtasErrChunk; }
  static int32_t Changes(Instance& plug) { return plug.process->ChangeCount(); }
  // A record short of the state is the chunk error, whatever its size field (no overflow).
  static void CheckCompare(Instance& plug, const std::vector<unsigned char>& record, bool whole)
  {
    bool equal = false;
    EXPECT_EQ(Compare(plug, record, &equal), whole ? kRtasNoError : kRtasErrChunk);
  }
};
} // namespace

TEST_F(RtasChunkSessionTest, RestoredSessionsGiveBackTheValuesAndTheSound)
{
  CheckSavedSessions(*this, 20261214, kSessions);
}

TEST_F(RtasChunkSessionTest, CutAndGarbledRecordsAreTakenWholeOrChangeNothing)
{
  CheckFaultyRecords(*this, 5, 500);
}

// A host record whose size field says how large it is: one too small gets an error and nothing.
TEST_F(RtasChunkSessionTest, SavesIntoRecordsTooSmallFail)
{
  Random random(3);
  std::unique_ptr<Instance> plug = New();
  for (int round = 0; round < 240; ++round)
  {
    Apply(*plug, AnyEdits(random, 2));
    const std::vector<unsigned char> expected = DataOf(plug->GetChunk());
    const int32_t extremes[] = {INT32_MIN, -1, INT32_MAX};
    const int32_t recordSize =
      round < 220 ? round - 4 : round < 230 ? extremes[random.Below(3)] : kRecordBytes + random.Below(100);
    SCOPED_TRACE(testing::Message() << "record size " << recordSize);
    std::vector<unsigned char> record(kRecordBytes, 0xAB);
    HostStateChunk::WriteField(record.data(), HostStateChunk::kSizeOffset, recordSize);
    const std::vector<unsigned char> untouched = record;
    const bool fits = recordSize == 0 || recordSize >= kRecordBytes; // 0: the host said nothing
    ASSERT_EQ(plug->process->GetChunk(kChunkID, reinterpret_cast<RtasChunkHeader*>(record.data())),
              fits ? kRtasNoError : kRtasErrChunk);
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
