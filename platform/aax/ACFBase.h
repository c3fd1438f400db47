#pragma once
// A small stand-in for the component layer that AAX modules and hosts speak: result codes,
// interface ids and the reference-counted root interface every object crosses the module
// boundary as. Only what this plug-in and its test host use is here.
#include <cstdint>
#include <cstring>

using ACFRESULT = int32_t;
using acfUInt32 = uint32_t;
using acfUInt64 = uint64_t;

constexpr ACFRESULT ACF_OK = 0;
constexpr ACFRESULT ACF_FALSE = 1;
constexpr ACFRESULT ACF_E_UNEXPECTED = static_cast<ACFRESULT>(0x8000FFFFu);
constexpr ACFRESULT ACF_E_NOTIMPL = static_cast<ACFRESULT>(0x80004001u);
constexpr ACFRESULT ACF_E_NOINTERFACE = static_cast<ACFRESULT>(0x80004002u);
constexpr ACFRESULT ACF_E_POINTER = static_cast<ACFRESULT>(0x80004003u);
constexpr ACFRESULT ACF_E_OUTOFMEMORY = static_cast<ACFRESULT>(0x8007000Eu);
constexpr ACFRESULT ACF_E_CLASSNOTREG = static_cast<ACFRESULT>(0x80040154u);

inline bool ACFSucceeded(ACFRESULT result) { return result >= 0; }

// A 128-bit interface or class id.
struct acfUID
{
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};
using acfIID = acfUID;
using acfCLSID = acfUID;

inline bool operator==(const acfUID& a, const acfUID& b)
{
  return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
         std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}
inline bool operator!=(const acfUID& a, const acfUID& b) { return !(a == b); }

// The root of every interface: ask for another interface of the same object, and count references.
// QueryInterface adds a reference to what it hands out. Objects are deleted by their last Release,
// never through this interface.
class IACFUnknown
{
public:
  virtual ACFRESULT QueryInterface(const acfIID& iid, void** ppOut) = 0;
  virtual acfUInt32 AddRef() = 0;
  virtual acfUInt32 Release() = 0;

protected:
  ~IACFUnknown() = default;
};

constexpr acfIID IID_IACFUnknown = {0xb0c07183, 0x0d12, 0x4770, {0x9f, 0xbf, 0xd7, 0xb3, 0xa3, 0x76, 0x64, 0xf5}};

// What a module's registration hands back to the host: the host's own description of the module.
class IACFPluginDefinition : public IACFUnknown
{
protected:
  ~IACFPluginDefinition() = default;
};
constexpr acfIID IID_IACFPluginDefinition = {0x00EEF015, 0x7FD0, 0x11D6, {0x84, 0x85, 0x00, 0x30, 0x65, 0x42, 0xA0, 0x24}};

class IACFComponentDefinition : public IACFUnknown
{
protected:
  ~IACFComponentDefinition() = default;
};

// Holds one reference to an interface and gives it back on destruction.
template <class T> class ACFPtr
{
public:
  ACFPtr() = default;
  explicit ACFPtr(T* p, bool addRef = true) : mPtr(p) { if (mPtr && addRef) mPtr->AddRef(); }
  ~ACFPtr() { Reset(); }
  ACFPtr(const ACFPtr&) = delete;
  ACFPtr& operator=(const ACFPtr&) = delete;
  ACFPtr(ACFPtr&& other) noexcept : mPtr(other.mPtr) { other.mPtr = nullptr; }
  ACFPtr& operator=(ACFPtr&& other) noexcept
  {
    if (this != &other)
    {
      Reset();
      mPtr = other.mPtr;
      other.mPtr = nullptr;
    }
    return *this;
  }

  // Asks source for the interface iid; empty when the object has none.
  static ACFPtr Query(IACFUnknown* source, const acfIID& iid)
  {
    ACFPtr out;
    void* p = nullptr;
    if (source && ACFSucceeded(source->QueryInterface(iid, &p)) && p) out.mPtr = static_cast<T*>(p);
    return out;
  }

  void Reset()
  {
    if (mPtr) mPtr->Release();
    mPtr = nullptr;
  }
  T* Get() const { return mPtr; }
  T* operator->() const { return mPtr; }
  explicit operator bool() const { return mPtr != nullptr; }

private:
  T* mPtr = nullptr;
};
