// The two-lane arithmetic: the SSE2 form and the plain form give the same bits for every
// operation the engine uses, on ordinary numbers and on zeros of both signs, denormals,
// infinities and NaN.
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "TwoLanes.h"

#if defined(KALVIX_TWO_LANES_SSE2)
namespace
{
using Dsp::PlainTwoLanes;
using Dsp::Sse2TwoLanes;

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const std::vector<double> kValues = {0.,     -0.,     1.,       -1.,      0.5,       1e-8,  -0.01, 3.75e-310,
                                     -5e-324, 1e300,  -1.7e308, kInf,     -kInf,     kNaN,  0.3,   -2.5};

// Same bits, or both NaN (a NaN's payload is not part of any result the engine keeps).
::testing::AssertionResult SameLane(double a, double b)
{
  if (std::isnan(a) && std::isnan(b)) return ::testing::AssertionSuccess();
  if (std::memcmp(&a, &b, sizeof a) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " against " << b;
}

void ExpectSame(const PlainTwoLanes& p, const Sse2TwoLanes& s, const char* what, double a, double b)
{
  EXPECT_TRUE(SameLane(p.Lo(), s.Lo())) << what << " lane 0 of " << a << ", " << b;
  EXPECT_TRUE(SameLane(p.Hi(), s.Hi())) << what << " lane 1 of " << a << ", " << b;
}
} // namespace

TEST(TwoLanes, BothFormsGiveTheSameBits)
{
  for (double a : kValues)
    for (double b : kValues)
    {
      // Lane 1 carries the operands swapped, so each lane meets both orders.
      const PlainTwoLanes pa(a, b), pb(b, a);
      const Sse2TwoLanes sa(a, b), sb(b, a);
      ExpectSame(pa + pb, sa + sb, "+", a, b);
      ExpectSame(pa - pb, sa - sb, "-", a, b);
      ExpectSame(pa * pb, sa * sb, "*", a, b);
      ExpectSame(pa / pb, sa / sb, "/", a, b);
      ExpectSame(pa.Abs(), sa.Abs(), "Abs", a, b);
      ExpectSame(pa.FiniteOrZero(), sa.FiniteOrZero(), "FiniteOrZero", a, b);
      EXPECT_EQ(pa.BothFinite(), sa.BothFinite()) << a << ", " << b;
      ExpectSame(pa.AtMost(pb), sa.AtMost(sb), "AtMost", a, b);
      ExpectSame(pa.AtLeast(pb), sa.AtLeast(sb), "AtLeast", a, b);
      ExpectSame(PlainTwoLanes::Select(pa > pb, pa, pb), Sse2TwoLanes::Select(sa > sb, sa, sb), "Select >", a, b);
      ExpectSame(PlainTwoLanes::Select(pa < pb, pa, pb), Sse2TwoLanes::Select(sa < sb, sa, sb), "Select <", a, b);
      ExpectSame(PlainTwoLanes::Los(pa, pb), Sse2TwoLanes::Los(sa, sb), "Los", a, b);
      ExpectSame(PlainTwoLanes::His(pa, pb), Sse2TwoLanes::His(sa, sb), "His", a, b);
    }
}

TEST(TwoLanes, LoadsAndStoresKeepTheLanesApart)
{
  const double pair[2] = {1.5, -2.5};
  double lo = 0., hi = 0., both[2] = {};
  const Sse2TwoLanes s = Sse2TwoLanes::LoadBoth(pair);
  EXPECT_EQ(s.Lo(), 1.5);
  EXPECT_EQ(s.Hi(), -2.5);
  Sse2TwoLanes::Load(&pair[1], &pair[0]).Store(&lo, &hi);
  EXPECT_EQ(lo, -2.5);
  EXPECT_EQ(hi, 1.5);
  s.StoreBoth(both);
  EXPECT_EQ(both[1], -2.5);
  Sse2TwoLanes::Splat(4.).StoreHi(&lo);
  EXPECT_EQ(lo, 4.);
}
#endif
