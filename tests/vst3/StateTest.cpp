// The edit controller's state: what is saved, what restoring does with well-formed,
// short, long and foreign streams, and the bypass flag that follows the values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <random>

#include "ParamNames.h"
#include "PluginHost.h"

using namespace TestHost;

namespace
{
constexpr ParamID kBypass = 0x62706173; // 'bpas'
constexpr int kNumParams = 20;
constexpr size_t kStateSize = 164;

const double kDefaults[kNumParams] = {0, 500, 1000, 100, 20000, 0, 500, 1000, 12, -12,
                                      50, 0, 0, 0, 0, 0, 0, 0, 0, -20};

std::vector<unsigned char> StateOf(const double (&values)[kNumParams], int32 bypass)
{
  std::vector<unsigned char> bytes(kStateSize);
  for (int i = 0; i < kNumParams; ++i)
  {
    uint64_t bits;
    std::memcpy(&bits, &values[i], 8);
    for (int b = 0; b < 8; ++b) bytes[static_cast<size_t>(i * 8 + b)] = static_cast<unsigned char>(bits >> (8 * b));
  }
  for (int b = 0; b < 4; ++b) bytes[static_cast<size_t>(160 + b)] = static_cast<unsigned char>(uint32_t(bypass) >> (8 * b));
  return bytes;
}

double ValueAt(const std::vector<unsigned char>& bytes, int i)
{
  uint64_t bits = 0;
  for (int b = 0; b < 8; ++b) bits |= uint64_t(bytes[static_cast<size_t>(i * 8 + b)]) << (8 * b);
  double v;
  std::memcpy(&v, &bits, 8);
  return v;
}

class StateTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(plug.Ok());
    ASSERT_EQ(plug.Prepare(44100., 256), kResultOk);
  }
  void SetBypass(bool on)
  {
    ParameterChanges changes;
    changes.Add(kBypass, on ? 1. : 0.);
    ASSERT_EQ(Flush(plug.processor, &changes), kResultOk);
  }
  HostApplication host;
  Instance plug{&host};
};

// In-range values off their defaults; the links and "Classic" stay off, since they
// rewrite other values when the change handling runs.
void ChangedValues(double (&values)[kNumParams])
{
  const double changed[kNumParams] = {1, 20, 30, 400, 5000, -6.5, 40, 50, 6, -3,
                                      75, 1, 1, 2, 0, 0, 0, 0, 2.5, -33};
  std::memcpy(values, changed, sizeof changed);
}
} // namespace

TEST_F(StateTest, SavingAfterInitialisationGivesTheDefaultsAndNoBypass)
{
  const std::vector<unsigned char> state = plug.SaveState();
  ASSERT_EQ(state.size(), kStateSize);
  EXPECT_EQ(state, StateOf(kDefaults, 0));
}

TEST_F(StateTest, RoundTripIntoAnotherInstance)
{
  double values[kNumParams];
  ChangedValues(values);
  ASSERT_EQ(plug.LoadState(StateOf(values, 1)), kResultOk);
  const std::vector<unsigned char> saved = plug.SaveState();
  EXPECT_EQ(saved, StateOf(values, 1));

  Instance other(&host);
  ASSERT_EQ(other.LoadState(saved), kResultOk);
  EXPECT_EQ(other.SaveState(), saved);
  EXPECT_EQ(other.Get(kBypass), 1.);
  for (int i = 0; i < kNumParams; ++i) EXPECT_NEAR(other.Plain(static_cast<ParamID>(i)), values[i], 1e-9) << i;
}

TEST_F(StateTest, BypassIsPersistedAndRestored)
{
  SetBypass(true);
  std::vector<unsigned char> state = plug.SaveState();
  ASSERT_EQ(state.size(), kStateSize);
  EXPECT_EQ(std::vector<unsigned char>(state.begin() + 160, state.end()), (std::vector<unsigned char>{1, 0, 0, 0}));

  SetBypass(false);
  ASSERT_EQ(plug.LoadState(state), kResultOk);
  EXPECT_EQ(plug.Get(kBypass), 1.);

  // Any non-zero flag means bypassed.
  state[160] = 2;
  SetBypass(false);
  ASSERT_EQ(plug.LoadState(state), kResultOk);
  EXPECT_EQ(plug.Get(kBypass), 1.);
}

TEST_F(StateTest, SettingStateSeveralTimesLeavesTheLast)
{
  double values[kNumParams];
  ChangedValues(values);
  for (int i = 0; i < 3; ++i)
  {
    ASSERT_EQ(plug.LoadState(StateOf(values, 0)), kResultOk);
    ASSERT_EQ(plug.LoadState(StateOf(kDefaults, 0)), kResultOk);
  }
  EXPECT_EQ(plug.SaveState(), StateOf(kDefaults, 0));
}

TEST_F(StateTest, OutOfRangeValuesAreLimitedAndOffStepValuesKept)
{
  double values[kNumParams];
  std::memcpy(values, kDefaults, sizeof values);
  values[1] = 5000.;       // 10..3000
  values[11] = -1.;        // bool
  values[14] = 0.37;       // bool, not on a step
  values[5] = std::nan(""); // a corrupt value counts as 0
  values[19] = -INFINITY;
  ASSERT_EQ(plug.LoadState(StateOf(values, 0)), kResultOk);
  const std::vector<unsigned char> saved = plug.SaveState();
  EXPECT_EQ(ValueAt(saved, 1), 3000.);
  EXPECT_EQ(ValueAt(saved, 11), 0.);
  EXPECT_EQ(ValueAt(saved, 14), 0.37);
  EXPECT_EQ(ValueAt(saved, 5), 0.);
  EXPECT_EQ(ValueAt(saved, 19), -60.);
}

// A stream is taken only when it holds the twenty values and the bypass word; a stream cut
// anywhere before is refused and changes nothing, whatever number of bytes each read hands out.
class StateLengthTest : public StateTest, public ::testing::WithParamInterface<int32>
{
};

TEST_P(StateLengthTest, EveryCutIsRefusedWithNothingChangedAndAWholeStateIsTaken)
{
  const int32 bytesPerRead = GetParam(); // 0: all at once
  // Values off their defaults and the reference link on, which a restore must not act on.
  double before[kNumParams];
  ChangedValues(before);
  before[14] = 1.;
  double incoming[kNumParams];
  std::memcpy(incoming, kDefaults, sizeof incoming);
  incoming[2] = 2701.;

  for (size_t length = 0; length <= kStateSize + 40; ++length)
  {
    SCOPED_TRACE(testing::Message() << length << " bytes");
    ASSERT_EQ(plug.LoadState(StateOf(before, 0)), kResultOk);
    std::vector<unsigned char> bytes = StateOf(incoming, 1);
    bytes.resize(length, 0xAB);
    const bool taken = length >= kStateSize;
    EXPECT_EQ(plug.LoadState(bytes, bytesPerRead), taken ? kResultOk : kResultFalse);
    EXPECT_EQ(plug.Get(kBypass), taken ? 1. : 0.);
    EXPECT_EQ(plug.SaveState(), taken ? StateOf(incoming, 1) : StateOf(before, 0));
    SetBypass(false);
  }
}

INSTANTIATE_TEST_SUITE_P(BytesPerRead, StateLengthTest, ::testing::Values(0, 1, 3, 7));

TEST_F(StateTest, ComponentStateCallsAreNotImplemented)
{
  MemoryStream out;
  EXPECT_EQ(plug.component->getState(&out), kNotImplemented);
  EXPECT_TRUE(out.Bytes().empty());
  MemoryStream in(StateOf(kDefaults, 1));
  EXPECT_EQ(plug.component->setState(&in), kNotImplemented);
  MemoryStream component(StateOf(kDefaults, 1));
  EXPECT_EQ(plug.controller->setComponentState(&component), kNotImplemented);
  EXPECT_EQ(plug.Get(kBypass), 0.);
}

TEST_F(StateTest, NullStreamsAreRefused)
{
  EXPECT_NE(plug.controller->getState(nullptr), kResultOk);
  EXPECT_NE(plug.controller->setState(nullptr), kResultOk);
}

TEST_F(StateTest, SetupAfterRestoreClearsTheBypass)
{
  ASSERT_EQ(plug.LoadState(StateOf(kDefaults, 1)), kResultOk);
  plug.Unprepare();
  ASSERT_EQ(plug.Prepare(48000., 256), kResultOk);
  EXPECT_EQ(plug.Get(kBypass), 0.);
}

TEST_F(StateTest, FuzzedStreamsLeaveEveryParameterInRange)
{
  double lo[kNumParams], hi[kNumParams];
  for (int i = 0; i < kNumParams; ++i)
  {
    lo[i] = plug.controller->normalizedParamToPlain(static_cast<ParamID>(i), 0.);
    hi[i] = plug.controller->normalizedParamToPlain(static_cast<ParamID>(i), 1.);
  }
  std::mt19937 rng(20261214);
  std::uniform_int_distribution<int> length(0, 300);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> kind(0, 3);
  const double specials[] = {NAN, INFINITY, -INFINITY, 1e308, -1e308, 5e-324, -0.};
  for (int iteration = 0; iteration < 400; ++iteration)
  {
    std::vector<unsigned char> bytes(static_cast<size_t>(length(rng)));
    for (auto& b : bytes) b = static_cast<unsigned char>(byte(rng));
    // Now and then a special double at a value boundary.
    if (kind(rng) == 0 && bytes.size() >= 8)
    {
      const size_t at = static_cast<size_t>(byte(rng)) % (bytes.size() / 8) * 8;
      const double v = specials[static_cast<size_t>(byte(rng)) % (sizeof specials / sizeof specials[0])];
      std::memcpy(bytes.data() + at, &v, 8);
    }
    plug.LoadState(bytes);
    const std::vector<unsigned char> saved = plug.SaveState();
    ASSERT_EQ(saved.size(), kStateSize) << "iteration " << iteration;
    for (int i = 0; i < kNumParams; ++i)
    {
      const double v = ValueAt(saved, i);
      ASSERT_TRUE(v >= lo[i] && v <= hi[i]) << "iteration " << iteration << " parameter " << i << " value " << v;
      const ParamValue normalized = plug.Get(static_cast<ParamID>(i));
      ASSERT_TRUE(normalized >= 0. && normalized <= 1.);
    }
    // The plug-in still processes after whatever it was given.
    Block<float> block(64, 2, 2, 2);
    ASSERT_EQ(ProcessBlock(plug.processor, block), kResultOk);
  }
}
