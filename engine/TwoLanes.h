#pragma once
// Two doubles worked on side by side: the two channels of a stereo filter stage, the programme
// and reference envelopes, or two consecutive frames' gains. Every operation is the same IEEE
// operation on each lane, so the SSE2 form (both lanes in one register, one instruction for
// both) and the plain form give the same numbers. The plain form serves processors without
// SSE2 (and KALVIX_TWO_LANES_PLAIN selects it anywhere, for the tests that compare the two).
#include <cmath>

#if !defined(KALVIX_TWO_LANES_PLAIN) && \
  (defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2))
#include <emmintrin.h>
#define KALVIX_TWO_LANES_SSE2 1
#endif

namespace Dsp
{
class PlainTwoLanes
{
public:
  struct Mask
  {
    bool lo, hi;
  };

  PlainTwoLanes() = default;
  PlainTwoLanes(double lo, double hi) : l(lo), h(hi) {}
  static PlainTwoLanes Splat(double x) { return PlainTwoLanes(x, x); }
  static PlainTwoLanes Load(const double* lo, const double* hi) { return PlainTwoLanes(*lo, *hi); }
  // p[0] in lane 0, p[1] in lane 1.
  static PlainTwoLanes LoadBoth(const double* p) { return PlainTwoLanes(p[0], p[1]); }

  double Lo() const { return l; }
  double Hi() const { return h; }
  void Store(double* lo, double* hi) const
  {
    *lo = l;
    *hi = h;
  }
  void StoreHi(double* hi) const { *hi = h; }
  void StoreBoth(double* p) const { Store(&p[0], &p[1]); }

  friend PlainTwoLanes operator+(PlainTwoLanes a, PlainTwoLanes b) { return {a.l + b.l, a.h + b.h}; }
  friend PlainTwoLanes operator-(PlainTwoLanes a, PlainTwoLanes b) { return {a.l - b.l, a.h - b.h}; }
  friend PlainTwoLanes operator*(PlainTwoLanes a, PlainTwoLanes b) { return {a.l * b.l, a.h * b.h}; }
  friend PlainTwoLanes operator/(PlainTwoLanes a, PlainTwoLanes b) { return {a.l / b.l, a.h / b.h}; }

  // |x|: the sign bit cleared.
  PlainTwoLanes Abs() const { return {std::fabs(l), std::fabs(h)}; }
  // x - x is 0 for a finite x and NaN otherwise: a non-finite lane becomes 0.
  PlainTwoLanes FiniteOrZero() const { return {l - l == 0. ? l : 0., h - h == 0. ? h : 0.}; }
  bool BothFinite() const { return l - l == 0. && h - h == 0.; }
  // Per lane x > limit ? limit : x, and x < limit ? limit : x (a NaN x stays).
  PlainTwoLanes AtMost(PlainTwoLanes limit) const { return {l > limit.l ? limit.l : l, h > limit.h ? limit.h : h}; }
  PlainTwoLanes AtLeast(PlainTwoLanes limit) const { return {l < limit.l ? limit.l : l, h < limit.h ? limit.h : h}; }

  friend Mask operator>(PlainTwoLanes a, PlainTwoLanes b) { return {a.l > b.l, a.h > b.h}; }
  friend Mask operator<(PlainTwoLanes a, PlainTwoLanes b) { return {a.l < b.l, a.h < b.h}; }
  // Per lane: where the mask is set, a; elsewhere b.
  static PlainTwoLanes Select(Mask m, PlainTwoLanes a, PlainTwoLanes b) { return {m.lo ? a.l : b.l, m.hi ? a.h : b.h}; }
  // (a.lo, b.lo) and (a.hi, b.hi).
  static PlainTwoLanes Los(PlainTwoLanes a, PlainTwoLanes b) { return {a.l, b.l}; }
  static PlainTwoLanes His(PlainTwoLanes a, PlainTwoLanes b) { return {a.h, b.h}; }

private:
  double l = 0.;
  double h = 0.;
};

#if defined(KALVIX_TWO_LANES_SSE2)
// The same operations with both lanes in one SSE2 register; the comments of PlainTwoLanes hold.
class Sse2TwoLanes
{
public:
  // Per lane all bits set where a comparison holds.
  using Mask = __m128d;

  Sse2TwoLanes() : v(_mm_setzero_pd()) {}
  Sse2TwoLanes(double lo, double hi) : v(_mm_set_pd(hi, lo)) {}
  static Sse2TwoLanes Splat(double x) { return Sse2TwoLanes(_mm_set1_pd(x)); }
  static Sse2TwoLanes Load(const double* lo, const double* hi) { return Sse2TwoLanes(_mm_loadh_pd(_mm_load_sd(lo), hi)); }
  static Sse2TwoLanes LoadBoth(const double* p) { return Sse2TwoLanes(_mm_loadu_pd(p)); }

  double Lo() const { return _mm_cvtsd_f64(v); }
  double Hi() const { return _mm_cvtsd_f64(_mm_unpackhi_pd(v, v)); }
  void Store(double* lo, double* hi) const
  {
    _mm_store_sd(lo, v);
    _mm_storeh_pd(hi, v);
  }
  void StoreHi(double* hi) const { _mm_storeh_pd(hi, v); }
  void StoreBoth(double* p) const { _mm_storeu_pd(p, v); }

  friend Sse2TwoLanes operator+(Sse2TwoLanes a, Sse2TwoLanes b) { return Sse2TwoLanes(_mm_add_pd(a.v, b.v)); }
  friend Sse2TwoLanes operator-(Sse2TwoLanes a, Sse2TwoLanes b) { return Sse2TwoLanes(_mm_sub_pd(a.v, b.v)); }
  friend Sse2TwoLanes operator*(Sse2TwoLanes a, Sse2TwoLanes b) { return Sse2TwoLanes(_mm_mul_pd(a.v, b.v)); }
  friend Sse2TwoLanes operator/(Sse2TwoLanes a, Sse2TwoLanes b) { return Sse2TwoLanes(_mm_div_pd(a.v, b.v)); }

  Sse2TwoLanes Abs() const { return Sse2TwoLanes(_mm_andnot_pd(_mm_set1_pd(-0.), v)); }
  Sse2TwoLanes FiniteOrZero() const
  {
    const __m128d d = _mm_sub_pd(v, v);
    return Sse2TwoLanes(_mm_and_pd(v, _mm_cmpord_pd(d, d)));
  }
  bool BothFinite() const
  {
    const __m128d d = _mm_sub_pd(v, v);
    return _mm_movemask_pd(_mm_cmpunord_pd(d, d)) == 0;
  }
  // minpd and maxpd return their second operand when the comparison fails, NaN included.
  Sse2TwoLanes AtMost(Sse2TwoLanes limit) const { return Sse2TwoLanes(_mm_min_pd(limit.v, v)); }
  Sse2TwoLanes AtLeast(Sse2TwoLanes limit) const { return Sse2TwoLanes(_mm_max_pd(limit.v, v)); }

  friend Mask operator>(Sse2TwoLanes a, Sse2TwoLanes b) { return _mm_cmpgt_pd(a.v, b.v); }
  friend Mask operator<(Sse2TwoLanes a, Sse2TwoLanes b) { return _mm_cmplt_pd(a.v, b.v); }
  static Sse2TwoLanes Select(Mask m, Sse2TwoLanes a, Sse2TwoLanes b)
  {
    return Sse2TwoLanes(_mm_or_pd(_mm_and_pd(m, a.v), _mm_andnot_pd(m, b.v)));
  }
  static Sse2TwoLanes Los(Sse2TwoLanes a, Sse2TwoLanes b) { return Sse2TwoLanes(_mm_unpacklo_pd(a.v, b.v)); }
  static Sse2TwoLanes His(Sse2TwoLanes a, Sse2TwoLanes b) { return Sse2TwoLanes(_mm_unpackhi_pd(a.v, b.v)); }

private:
  explicit Sse2TwoLanes(__m128d x) : v(x) {}
  __m128d v;
};

using TwoLanes = Sse2TwoLanes;
#else
using TwoLanes = PlainTwoLanes;
#endif
} // namespace Dsp
