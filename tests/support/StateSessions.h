#pragma once
// What the state tests of every format share: seeded random editing sessions over the twenty
// parameters, faulty transfers (streams that hand over a few bytes per call or fail part-way,
// records cut short) and the comparison of values and audio that must come back exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <climits>
#include <cstdint>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace StateSessions
{
constexpr int kParams = 20;
constexpr int kClassic = 17;

// A seeded source of numbers that gives the same sequence with every compiler and library
// (the standard distributions are not specified bit for bit; the engine is).
class Random
{
public:
  explicit Random(uint32_t seed) : mEngine(seed) {}
  // 0 <= n < count.
  int Below(int count) { return static_cast<int>(mEngine() % static_cast<uint32_t>(count)); }
  // 0 <= x <= 1.
  double Unit() { return static_cast<double>(mEngine()) / 4294967295.0; }

private:
  std::mt19937 mEngine;
};

// One change of a parameter as a host makes it: a position from 0 to 1 over the parameter's
// range (its normalised value; RTAS maps it onto its control).
struct ParamEdit
{
  int param;
  double position;
};

// Positions of the parameters that have few: the switches and lists. 0: any position.
inline int Positions(int param)
{
  switch (param)
  {
    case 0: case 11: case 12: case 14: case 15: case 16: case 17:
      return 2;
    case 13:
      return 3;
    default:
      return 0;
  }
}

// The parameters whose engine settings "Classic" replaces while it is on. Their controls are
// grey then, so a user's session does not change them; a host change would give the engine a
// setting that the saved values do not stand for (and a restore would not bring back).
inline bool ReplacedByClassic(int param)
{
  switch (param)
  {
    case 0: case 1: case 3: case 4: case 6: case 8: case 9: case 11: case 12: case 14: case 15:
      return true;
    default:
      return false;
  }
}

inline ParamEdit RandomEdit(Random& random, int param)
{
  const int positions = Positions(param);
  const double position =
    positions ? static_cast<double>(random.Below(positions)) / (positions - 1) : random.Unit();
  return {param, position};
}

// Any edits at all: what a host may do to an instance before it restores a state into it.
inline std::vector<ParamEdit> AnyEdits(Random& random, int count)
{
  std::vector<ParamEdit> edits;
  for (int n = 0; n < count; ++n) edits.push_back(RandomEdit(random, random.Below(kParams)));
  return edits;
}

// A user's editing session: 1 to 16 edits, the switches (links, "Classic") among them more often
// than their share, and no change of a setting "Classic" holds while it is on.
inline std::vector<ParamEdit> UserSession(Random& random)
{
  static const int kSwitches[] = {14, 15, 16, 17};
  std::vector<ParamEdit> edits;
  bool classic = false;
  const int count = 1 + random.Below(16);
  while (static_cast<int>(edits.size()) < count)
  {
    const int param = random.Below(3) == 0 ? kSwitches[random.Below(4)] : random.Below(kParams);
    if (classic && ReplacedByClassic(param)) continue;
    edits.push_back(RandomEdit(random, param));
    if (param == kClassic) classic = edits.back().position != 0.;
  }
  return edits;
}

// Every link on, and "Classic" half the time, after a few other edits: an instance in which a
// restore would copy values if anything acted on it.
inline std::vector<ParamEdit> LinkedPrelude(Random& random)
{
  std::vector<ParamEdit> edits = AnyEdits(random, 3);
  for (int param : {14, 15, 16}) edits.push_back({param, 1.});
  edits.push_back(RandomEdit(random, random.Below(kParams)));
  edits.push_back({kClassic, static_cast<double>(random.Below(2))});
  return edits;
}

// How a faulty transfer behaves: at most bytesPerCall bytes per call (0: all it is asked for),
// and from byte failAt on (negative: never) every call fails, with an error or by moving nothing.
struct Fault
{
  int bytesPerCall = 0;
  long long failAt = -1;
  bool failWithError = true;
};

inline Fault RandomFault(Random& random, long long length)
{
  Fault fault;
  fault.bytesPerCall = random.Below(3) == 0 ? 0 : 1 + random.Below(12);
  fault.failAt = random.Below(4) == 0 ? -1 : random.Below(static_cast<int>(length) + 1);
  fault.failWithError = random.Below(2) == 0;
  return fault;
}

inline std::string Describe(const Fault& fault)
{
  std::ostringstream text;
  text << (fault.bytesPerCall ? std::to_string(fault.bytesPerCall) : std::string("all")) << " bytes per call, ";
  if (fault.failAt < 0)
    text << "never fails";
  else
    text << "fails from byte " << fault.failAt << (fault.failWithError ? " with an error" : " moving nothing");
  return text.str();
}

// How many bytes a call asking for `wanted` at position `at` moves under the fault; -1 for an
// error, 0 for a call that moves nothing.
inline long long FaultyCall(const Fault& fault, long long at, long long wanted)
{
  if (fault.failAt >= 0 && at >= fault.failAt) return fault.failWithError ? -1 : 0;
  long long n = wanted;
  if (fault.bytesPerCall > 0 && n > fault.bytesPerCall) n = fault.bytesPerCall;
  if (fault.failAt >= 0 && at + n > fault.failAt) n = fault.failAt - at;
  return n;
}

inline std::string Describe(const std::vector<ParamEdit>& edits)
{
  std::ostringstream text;
  for (const ParamEdit& edit : edits) text << edit.param << '=' << edit.position << ' ';
  return text.str();
}

// Where two sequences first differ, bit for bit (NaN equal to NaN of the same bits); empty when
// they are the same.
template <class T> std::string FirstDifference(const std::vector<T>& a, const std::vector<T>& b)
{
  if (a.size() != b.size())
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  for (size_t i = 0; i < a.size(); ++i)
  {
    if (std::memcmp(&a[i], &b[i], sizeof(T)) == 0) continue;
    std::ostringstream text;
    text.precision(17);
    text << "at " << i << ": " << a[i] << " and " << b[i];
    return text.str();
  }
  return {};
}

// Runs seeded user sessions through one format's host and checks each saved state: restored into a
// fresh instance, into one with every link on (and "Classic" half the time) and into the edited
// one after other edits, it gives back the saved values exactly (and compares equal where the
// format has a compare call), and each of them then sounds as an instance that only went through
// the session. Host offers, for its instance type Plug:
//   std::unique_ptr<Plug> New();                 a new instance whose engine follows its parameters
//   void Apply(Plug&, const std::vector<ParamEdit>&);   each edit as the host's change
//   Record Save(Plug&);  bool Restore(Plug&, const Record&);   as the host saves and restores
//   std::vector<unsigned char> Values(const Record&);   the bytes that must come back exactly
//   bool Matches(Plug&, const Record&);          the format's compare call (true without one)
//   std::vector<float> Render(Plug&);            the same signals through the instance
template <class Host> void CheckSavedSessions(Host& host, uint32_t seed, int sessions)
{
  Random random(seed);
  for (int session = 0; session < sessions; ++session)
  {
    const std::vector<ParamEdit> edits = UserSession(random);
    SCOPED_TRACE(testing::Message() << "session " << session << ": " << Describe(edits));

    auto edited = host.New();
    host.Apply(*edited, edits);
    const auto saved = host.Save(*edited);
    ASSERT_FALSE(host.Values(saved).empty());

    auto fresh = host.New();
    auto linked = host.New();
    host.Apply(*linked, LinkedPrelude(random));
    host.Apply(*edited, AnyEdits(random, 1 + random.Below(8)));
    const std::pair<const char*, decltype(edited.get())> targets[] = {
      {"fresh instance", fresh.get()}, {"instance with the links on", linked.get()}, {"same instance", edited.get()}};
    for (const auto& target : targets)
    {
      ASSERT_TRUE(host.Restore(*target.second, saved)) << target.first;
      EXPECT_EQ(host.Values(host.Save(*target.second)), host.Values(saved)) << target.first;
      EXPECT_TRUE(host.Matches(*target.second, saved)) << target.first;
    }

    auto reference = host.New();
    host.Apply(*reference, edits);
    const std::vector<float> sound = host.Render(*reference);
    for (const auto& target : targets)
      EXPECT_EQ(FirstDifference(host.Render(*target.second), sound), "") << target.first;
    if (testing::Test::HasFailure()) return;
  }
}

// Restores records cut short or garbled by a seeded host: the size field at every value from 20
// below the header to 40 beyond a whole record in the first rounds, then at random and at the
// extremes of its range with random bytes of the data changed. A record whose size field covers
// the whole state is taken whole (a well-formed one exactly), any other is refused with the
// format's error and changes nothing. Host offers, beyond what CheckSavedSessions uses:
//   int32_t WholeSizeField();                the size field of a record the plug-in writes
//   int SetRecord(Plug&, const Record&);     the format's answer to the record
//   int Taken(); int Refused();              the answers for a record taken and one refused
//   int32_t Changes(Plug&);                  the count of changes the host reads
//   void CheckCompare(Plug&, const Record&, bool whole);   the compare call on such a record
template <class Host> void CheckFaultyRecords(Host& host, uint32_t seed, int rounds)
{
  static const int32_t kExtremes[] = {INT32_MIN, INT32_MIN + 1, INT32_MIN + 55, INT32_MIN + 56, -56, -1, INT32_MAX};
  constexpr size_t kDataOffset = 56;
  Random random(seed);
  auto source = host.New();
  auto plug = host.New();
  const int32_t whole = host.WholeSizeField();
  const int orderly = static_cast<int>(whole) + 100;
  for (int round = 0; round < rounds; ++round)
  {
    host.Apply(*source, AnyEdits(random, 3));
    auto record = host.Save(*source);
    record.resize(record.size() + 64, 0xEE); // bytes beyond the state, for size fields that reach them
    int32_t sizeField = round - 60;
    if (round >= orderly)
    {
      sizeField = random.Below(3) == 0 ? kExtremes[random.Below(7)] : static_cast<int32_t>(random.Unit() * 4e9 - 2e9);
      for (int n = random.Below(4); n > 0; --n)
        record[kDataOffset + static_cast<size_t>(random.Below(kParams * 8))] = static_cast<unsigned char>(random.Below(256));
    }
    std::memcpy(record.data(), &sizeField, sizeof sizeField);
    SCOPED_TRACE(testing::Message() << "round " << round << ": size field " << sizeField);

    host.Apply(*plug, AnyEdits(random, 3));
    const auto before = host.Values(host.Save(*plug));
    const int32_t changesBefore = host.Changes(*plug);
    const bool taken = sizeField >= whole;
    host.CheckCompare(*plug, record, taken);
    EXPECT_EQ(host.SetRecord(*plug, record), taken ? host.Taken() : host.Refused());
    EXPECT_EQ(host.Changes(*plug), changesBefore + (taken ? 1 : 0));
    const auto after = host.Save(*plug);
    if (!taken)
    {
      EXPECT_EQ(host.Values(after), before);
      continue;
    }
    if (round < orderly)
    {
      EXPECT_EQ(host.Values(after), host.Values(record));
    }
    EXPECT_TRUE(host.Matches(*plug, after));
  }
}
} // namespace StateSessions
