// The plug-in base's stored-state operations on the plug-in itself: the byte layout,
// restoring short and out-of-range buffers, comparing, and the default preset.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>

#include "HostObjects.h"
#include "IControl.h"
#include "IGraphics.h"
#include "KalvixLevrider.h"

namespace
{
constexpr int kParams = 20;
const double kDefaults[kParams] = {0, 500, 1000, 100, 20000, 0, 500, 1000, 12, -12,
                                      50, 0, 0, 0, 0, 0, 0, 0, 0, -20};

// Counts the change handling the base runs; the plug-in's own handling still happens.
class CountingPlug : public KalvixLevrider
{
public:
  void HandleParamChange(int paramIdx, bool source) override
  {
    if (paramIdx >= 0 && paramIdx < kParams) ++handled[paramIdx];
    lastSource = source;
    KalvixLevrider::HandleParamChange(paramIdx, source);
  }
  int handled[kParams] = {};
  bool lastSource = false;
};

ByteChunk ChunkOf(const double* values, int n)
{
  ByteChunk chunk;
  for (int i = 0; i < n; ++i) chunk.Put(values[i]);
  return chunk;
}

class StateRulesTest : public ::testing::Test
{
protected:
  CountingPlug plug;
};
} // namespace

TEST_F(StateRulesTest, SerialisedStateIsTheTwentyValuesLittleEndianInIndexOrder)
{
  ByteChunk chunk;
  ASSERT_TRUE(plug.SerializeParams(&chunk));
  ASSERT_EQ(chunk.Size(), 160);
  for (int i = 0; i < kParams; ++i)
  {
    uint64_t bits = 0;
    for (int b = 0; b < 8; ++b) bits |= uint64_t(chunk.GetBytes()[i * 8 + b]) << (8 * b);
    double v;
    std::memcpy(&v, &bits, 8);
    EXPECT_EQ(v, kDefaults[i]) << i;
  }
  // Appends to what is already there.
  ASSERT_TRUE(plug.SerializeParams(&chunk));
  EXPECT_EQ(chunk.Size(), 320);
}

struct RestoreCase
{
  const char* what;
  int index;
  double stored;
  double restored;
};

void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.what; }

class RestoreValueTest : public StateRulesTest, public ::testing::WithParamInterface<RestoreCase>
{
};

TEST_P(RestoreValueTest, ValuesAreLimitedToTheRangeButNotQuantised)
{
  const RestoreCase& c = GetParam();
  double values[kParams];
  std::memcpy(values, kDefaults, sizeof values);
  values[c.index] = c.stored;
  const ByteChunk chunk = ChunkOf(values, kParams);
  EXPECT_EQ(plug.UnserializeParams(&chunk, 0), 160);
  EXPECT_EQ(plug.GetParam(c.index)->Value(), c.restored);
}

INSTANTIATE_TEST_SUITE_P(Values, RestoreValueTest,
                         ::testing::Values(RestoreCase{"above range", 1, 5000., 3000.},
                                           RestoreCase{"below range", 4, 10., 3000.},
                                           RestoreCase{"bool below", 11, -1., 0.},
                                           RestoreCase{"bool off-step", 11, 0.37, 0.37},
                                           RestoreCase{"enum off-step", 13, 1.3, 1.3},
                                           RestoreCase{"int fraction", 8, 6.5, 6.5},
                                           RestoreCase{"in range", 19, -33.25, -33.25}),
                         [](const ::testing::TestParamInfo<RestoreCase>& info) {
                           std::string name = info.param.what;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST_F(StateRulesTest, RestoreRunsTheChangeHandlingForEveryParameter)
{
  const ByteChunk chunk = ChunkOf(kDefaults, kParams);
  plug.UnserializeParams(&chunk, 0);
  // Every parameter is handled (some handlers pass changes on to linked parameters).
  for (int i = 0; i < kParams; ++i) EXPECT_GE(plug.handled[i], 1) << i;
  EXPECT_TRUE(plug.lastSource);
}

TEST_F(StateRulesTest, ABufferShortOfAWholeStateChangesNothing)
{
  // Everything off its default first, so kept values show.
  // (links and "Classic" off: their handling rewrites other values)
  double before[kParams] = {1, 20, 30, 400, 5000, -6, 40, 50, 6, -3, 75, 1, 1, 2, 0, 0, 0, 0, 2, -33};
  const ByteChunk full = ChunkOf(before, kParams);
  ASSERT_EQ(plug.UnserializeParams(&full, 0), 160);

  for (int length : {0, 8, 100, 159})
  {
    SCOPED_TRACE(length);
    for (int& n : plug.handled) n = 0;
    ByteChunk shortChunk = ChunkOf(kDefaults, kParams);
    ASSERT_TRUE(shortChunk.Resize(length));
    EXPECT_EQ(plug.UnserializeParams(&shortChunk, 0), -1);
    for (int i = 0; i < kParams; ++i)
    {
      EXPECT_EQ(plug.GetParam(i)->Value(), before[i]) << i;
      EXPECT_EQ(plug.handled[i], 0) << i;
    }
  }
  // A whole state after the start position is needed too.
  const ByteChunk whole = ChunkOf(kDefaults, kParams);
  EXPECT_EQ(plug.UnserializeParams(&whole, 8), -1);
  EXPECT_EQ(plug.UnserializeParams(&whole, -8), -1);
  EXPECT_EQ(plug.UnserializeParams(nullptr, 0), -1);
  EXPECT_EQ(plug.GetParam(0)->Value(), before[0]);
}

TEST_F(StateRulesTest, CompareStateWorksInSinglePrecision)
{
  double values[kParams];
  std::memcpy(values, kDefaults, sizeof values);
  EXPECT_TRUE(plug.CompareState(values, 0));
  values[2] += 1e-9; // beyond single precision
  EXPECT_TRUE(plug.CompareState(values, 0));
  values[5] += 0.001;
  EXPECT_FALSE(plug.CompareState(values, 0));

  double offset[kParams + 3] = {9, 9, 9};
  std::memcpy(offset + 3, kDefaults, sizeof kDefaults);
  EXPECT_TRUE(plug.CompareState(offset, 3));
}

TEST_F(StateRulesTest, TheDefaultPresetHoldsTheDefaultsAndRestoresThem)
{
  ASSERT_EQ(plug.NPresets(), 1);
  EXPECT_STREQ(plug.GetPresetName(0), "-");
  plug.GetParam(1)->SetValue(2000.);
  plug.GetParam(17)->SetValue(1.);
  for (int& n : plug.handled) n = 0;

  EXPECT_TRUE(plug.RestorePreset(0));
  EXPECT_EQ(plug.GetCurrentPresetIdx(), 0);
  for (int i = 0; i < kParams; ++i)
  {
    EXPECT_EQ(plug.GetParam(i)->Value(), kDefaults[i]) << i;
    EXPECT_GE(plug.handled[i], 1) << i;
  }
  EXPECT_FALSE(plug.RestorePreset(1));
  EXPECT_FALSE(plug.RestorePreset(-1));

  // Every preset is already filled: another default preset changes nothing.
  plug.MakeDefaultPreset("other", 1);
  EXPECT_STREQ(plug.GetPresetName(0), "-");
}

namespace
{
// The edit controller's state calls on the plug-in itself, with its editor built.
class ControllerStateTest : public ::testing::Test
{
protected:
  IControl* ControlOf(int paramIdx)
  {
    IGraphics* gui = plug.GetGUI();
    for (int i = 0; gui && i < gui->NControls(); ++i)
      if (gui->GetControl(i)->ParamIdx() == paramIdx) return gui->GetControl(i);
    return nullptr;
  }
  Steinberg::tresult SetState(std::vector<unsigned char> bytes)
  {
    TestHost::MemoryStream stream(std::move(bytes));
    return static_cast<Steinberg::Vst::IEditController*>(&plug)->setState(&stream);
  }
  KalvixLevrider plug;
};

std::vector<unsigned char> Bytes(const ByteChunk& chunk, std::vector<unsigned char> tail)
{
  std::vector<unsigned char> bytes(chunk.GetBytes(), chunk.GetBytes() + chunk.Size());
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  return bytes;
}
} // namespace

TEST_F(ControllerStateTest, AStreamWithoutTheBypassWordChangesNothingAndAWholeOneRefreshesTheEditor)
{
  ASSERT_NE(plug.GetGUI(), nullptr);
  IControl* attack = ControlOf(1);
  ASSERT_NE(attack, nullptr);
  double values[kParams];
  std::memcpy(values, kDefaults, sizeof values);
  values[1] = 3000.; // "Ref. Attack" at the top of its range
  const ByteChunk chunk = ChunkOf(values, kParams);

  attack->SetValue(0.25);
  EXPECT_EQ(SetState(Bytes(chunk, {})), Steinberg::kResultFalse);
  EXPECT_EQ(SetState(Bytes(chunk, {2, 0, 0})), Steinberg::kResultFalse);
  EXPECT_EQ(plug.GetParam(1)->Value(), 500.);
  EXPECT_FALSE(plug.IsBypassed());
  EXPECT_EQ(attack->GetValue(), 0.25); // not refreshed

  EXPECT_EQ(SetState(Bytes(chunk, {2, 0, 0, 0})), Steinberg::kResultOk);
  EXPECT_EQ(plug.GetParam(1)->Value(), 3000.);
  EXPECT_TRUE(plug.IsBypassed());
  EXPECT_EQ(attack->GetValue(), 1.); // refreshed from the restored value
}
