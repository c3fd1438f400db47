#pragma once
// What the state tests of every format share: seeded random editing sessions over the twenty
// parameters, faulty transfers (streams that hand over a few bytes per call or fail part-way,
// records cut short) and the comparison of values and audio that must come back exactly.
#include <cmath>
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
} // namespace StateSessions
