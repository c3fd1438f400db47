#pragma once
// A growable byte buffer for serialised state, values stored little-endian.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

class ByteChunk
{
public:
  // Appends the bytes of a value; false when the buffer cannot grow.
  template <class T> bool Put(const T& value)
  {
    static_assert(sizeof(T) <= 8, "plain scalar values only");
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    return PutBytes(bytes, static_cast<int>(sizeof(T)));
  }

  bool PutBytes(const void* data, int size)
  {
    if (size <= 0) return true;
    try
    {
      const auto* p = static_cast<const unsigned char*>(data);
      mBytes.insert(mBytes.end(), p, p + size);
    }
    catch (const std::bad_alloc&)
    {
      return false;
    }
    return true;
  }

  // Reads a value at pos; returns the position after it, or -1 when the buffer is too short.
  template <class T> int Get(T* value, int pos) const
  {
    if (pos < 0 || static_cast<size_t>(pos) + sizeof(T) > mBytes.size()) return -1;
    std::memcpy(value, mBytes.data() + pos, sizeof(T));
    return pos + static_cast<int>(sizeof(T));
  }

  bool Resize(int size)
  {
    try { mBytes.resize(size < 0 ? 0 : static_cast<size_t>(size)); }
    catch (const std::bad_alloc&) { return false; }
    return true;
  }

  void Clear() { mBytes.clear(); }
  int Size() const { return static_cast<int>(mBytes.size()); }
  unsigned char* GetBytes() { return mBytes.data(); }
  const unsigned char* GetBytes() const { return mBytes.data(); }

private:
  std::vector<unsigned char> mBytes;
};

static_assert(sizeof(double) == 8, "doubles must be IEEE-754 binary64");
