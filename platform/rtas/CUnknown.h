#pragma once
// Stand-in for the SDK's reference-counted object base. An object starts with one reference,
// held by whoever made it; the last release deletes it, inside the module that made it.
#include <atomic>
#include <cstdint>

class CUnknown
{
public:
  CUnknown() = default;
  CUnknown(const CUnknown&) = delete;
  CUnknown& operator=(const CUnknown&) = delete;

  virtual uint32_t AddRef() { return ++mRefCount; }
  virtual uint32_t Release()
  {
    const uint32_t left = --mRefCount;
    if (left == 0) delete this;
    return left;
  }

protected:
  virtual ~CUnknown() = default;

private:
  std::atomic<uint32_t> mRefCount{1};
};
