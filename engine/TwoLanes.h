#pragma once
// Two doubles worked on side by side: the two channels of a stereo filter stage, or the programme
// and reference envelopes. Every operation is the same IEEE operation on each lane, so the SSE2
// form (both lanes in one register, one instruction for both) and the plain form give the same
// numbers; the plain form serves processors without SSE2.
#include <cmath>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define KALVIX_TWO_LANE_SSE2 1
#endif

namespace Dsp
{
#if defined(KALVIX_TWO_LANE_SSE2)
class TwoLanes
{
public:
  // Per lane all bits set where a comparison holds.
  using Mask = __m128d;

  TwoLanes() : v(_mm_setzero_pd()) {}
  TwoLanes(double lo, double hi) : v(_mm_set_pd(hi, lo)) {}
  static TwoLanes Splat(double x) { return TwoLanes(_mm_set1_pd(x)); }
  static TwoLanes Load(const double* lo, const double* hi) { return TwoLanes(_mm_loadh_pd(_mm_load_sd(lo), hi)); }

  double Lo() const { return _mm_cvtsd_f64(v); }
  double Hi() const { return _mm_cvtsd_f64(_mm_unpackhi_pd(v, v)); }
  void Store(double* lo, double* hi) const
  {
    _mm_store_sd(lo, v);
    _mm_storeh_pd(hi, v);
  }
  void StoreHi(double* hi) const { _mm_storeh_pd(hi, v); }
  // p[0] = lo, p[1] = hi.
  void StoreBoth(double* p) const { _mm_storeu_pd(p, v); }
  static TwoLanes LoadBoth(const double* p) { return TwoLanes(_mm_loadu_pd(p)); }

  friend TwoLanes operator+(TwoLanes a, TwoLanes b) { return TwoLanes(_mm_add_pd(a.v, b.v)); }
  friend TwoLanes operator-(TwoLanes a, TwoLanes b) { return TwoLanes(_mm_sub_pd(a.v, b.v)); }
  friend TwoLanes operator*(TwoLanes a, TwoLanes b) { return TwoLanes(_mm_mul_pd(a.v, b.v)); }
  friend TwoLanes operator/(TwoLanes a, TwoLanes b) { return TwoLanes(_mm_div_pd(a.v, b.v)); }

  // Per lane x > limit ? limit : x, and x < limit ? limit : x (a NaN x stays).
  TwoLanes AtMost(TwoLanes limit) const { return TwoLanes(_mm_min_pd(limit.v, v)); }
  TwoLanes AtLeast(TwoLanes limit) const { return TwoLanes(_mm_max_pd(limit.v, v)); }

  // |x|: the sign bit cleared, as fabs does.
  TwoLanes Abs() const { return TwoLanes(_mm_andnot_pd(_mm_set1_pd(-0.), v)); }
  // x - x is 0 for a finite x and NaN otherwise: a non-finite lane becomes 0.
  TwoLanes FiniteOrZero() const
  {
    const __m128d d = _mm_sub_pd(v, v);
    return TwoLanes(_mm_and_pd(v, _mm_cmpord_pd(d, d)));
  }
  bool BothFinite() const
  {
    const __m128d d = _mm_sub_pd(v, v);
    return _mm_movemask_pd(_mm_cmpunord_pd(d, d)) == 0;
  }

  friend Mask operator>(TwoLanes a, TwoLanes b) { return _mm_cmpgt_pd(a.v, b.v); }
  friend Mask operator<(TwoLanes a, TwoLanes b) { return _mm_cmplt_pd(a.v, b.v); }
  // Per lane: where the mask is set, a; elsewhere b.
  static TwoLanes Select(Mask m, TwoLanes a, TwoLanes b)
  {
    return TwoLanes(_mm_or_pd(_mm_and_pd(m, a.v), _mm_andnot_pd(m, b.v)));
  }
  // (a.lo, b.lo) and (a.hi, b.hi).
  static TwoLanes Los(TwoLanes a, TwoLanes b) { return TwoLanes(_mm_unpacklo_pd(a.v, b.v)); }
  static TwoLanes His(TwoLanes a, TwoLanes b) { return TwoLanes(_mm_unpackhi_pd(a.v, b.v)); }

private:
  explicit TwoLanes(__m128d x) : v(x) {}
  __m128d v;
};
#else
class TwoLanes
{
public:
  struct Mask
  {
    bool lo, hi;
  };

  TwoLanes() = default;
  TwoLanes(double lo, double hi) : l(lo), h(hi) {}
  static TwoLanes Splat(double x) { return TwoLanes(x, x); }
  static TwoLanes Load(const double* lo, const double* hi) { return TwoLanes(*lo, *hi); }

  double Lo() const { return l; }
  double Hi() const { return h; }
  void Store(double* lo, double* hi) const
  {
    *lo = l;
    *hi = h;
  }
  void StoreHi(double* hi) const { *hi = h; }
  void StoreBoth(double* p) const
  {
    p[0] = l;
    p[1] = h;
  }
  static TwoLanes LoadBoth(const double* p) { return TwoLanes(p[0], p[1]); }

  friend TwoLanes operator+(TwoLanes a, TwoLanes b) { return TwoLanes(a.l + b.l, a.h + b.h); }
  friend TwoLanes operator-(TwoLanes a, TwoLanes b) { return TwoLanes(a.l - b.l, a.h - b.h); }
  friend TwoLanes operator*(TwoLanes a, TwoLanes b) { return TwoLanes(a.l * b.l, a.h * b.h); }
  friend TwoLanes operator/(TwoLanes a, TwoLanes b) { return TwoLanes(a.l / b.l, a.h / b.h); }

  TwoLanes AtMost(TwoLanes limit) const { return TwoLanes(l > limit.l ? limit.l : l, h > limit.h ? limit.h : h); }
  TwoLanes AtLeast(TwoLanes limit) const { return TwoLanes(l < limit.l ? limit.l : l, h < limit.h ? limit.h : h); }

  TwoLanes Abs() const { return TwoLanes(std::fabs(l), std::fabs(h)); }
  TwoLanes FiniteOrZero() const { return TwoLanes(l - l == 0. ? l : 0., h - h == 0. ? h : 0.); }
  bool BothFinite() const { return l - l == 0. && h - h == 0.; }

  friend Mask operator>(TwoLanes a, TwoLanes b) { return Mask{a.l > b.l, a.h > b.h}; }
  friend Mask operator<(TwoLanes a, TwoLanes b) { return Mask{a.l < b.l, a.h < b.h}; }
  static TwoLanes Select(Mask m, TwoLanes a, TwoLanes b) { return TwoLanes(m.lo ? a.l : b.l, m.hi ? a.h : b.h); }
  static TwoLanes Los(TwoLanes a, TwoLanes b) { return TwoLanes(a.l, b.l); }
  static TwoLanes His(TwoLanes a, TwoLanes b) { return TwoLanes(a.h, b.h); }

private:
  double l = 0.;
  double h = 0.;
};
#endif
} // namespace Dsp
