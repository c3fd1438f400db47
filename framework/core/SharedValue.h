#pragma once
// A double that one thread writes while others read it (the audio thread sets a parameter that
// the editor paints): each read sees a whole value, with no lock. Relaxed order: the value carries
// no other data with it. Copies take the value, so the holder stays copyable (a std::vector of them).
#include <atomic>

// GCC 12 takes a null parameter pointer on a path the callers never reach for a write into
// nothing (-Wstringop-overflow on the inlined atomic load).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
class SharedValue
{
public:
  SharedValue() = default;
  explicit SharedValue(double value) : mValue(value) {}
  SharedValue(const SharedValue& other) : mValue(other.Load()) {}
  SharedValue& operator=(const SharedValue& other)
  {
    Store(other.Load());
    return *this;
  }

  double Load() const { return mValue.load(std::memory_order_relaxed); }
  void Store(double value) { mValue.store(value, std::memory_order_relaxed); }

private:
  std::atomic<double> mValue{0.};
  static_assert(std::atomic<double>::is_always_lock_free, "the audio thread must not wait on a value");
};
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
