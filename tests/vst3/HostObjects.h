#pragma once
// What a host hands a VST3 plug-in: a memory stream, parameter change queues, the host
// application and a component handler. They live on the test's stack: reference counts
// are kept but never delete.
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "StateSessions.h"
#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivsthostapplication.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

namespace TestHost
{
using namespace Steinberg;
using namespace Steinberg::Vst;

class MemoryStream : public IBStream
{
public:
  MemoryStream() = default;
  explicit MemoryStream(std::vector<unsigned char> bytes) : mBytes(std::move(bytes)) {}

  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
  uint32 PLUGIN_API addRef() override { return ++mRefs; }
  uint32 PLUGIN_API release() override { return --mRefs; }

  tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead) override;
  tresult PLUGIN_API write(void* buffer, int32 numBytes, int32* numBytesWritten) override;
  tresult PLUGIN_API seek(int64 pos, int32 mode, int64* result) override;
  tresult PLUGIN_API tell(int64* pos) override;

  const std::vector<unsigned char>& Bytes() const { return mBytes; }
  void Rewind() { mPos = 0; }
  // Each read hands out at most this many bytes, as some hosts' streams do.
  void LimitReads(int32 bytesPerRead) { mReadLimit = bytesPerRead; }
  // Reads, and writes, that behave as a faulty host stream does (positions counted from 0).
  void SetReadFault(const StateSessions::Fault& fault) { mReadFault = fault; }
  void SetWriteFault(const StateSessions::Fault& fault) { mWriteFault = fault; }

private:
  StateSessions::Fault mReadFault;
  StateSessions::Fault mWriteFault;
  std::atomic<uint32> mRefs{1};
  std::vector<unsigned char> mBytes;
  size_t mPos = 0;
  int32 mReadLimit = 0; // 0: no limit
};

class ParamValueQueue : public IParamValueQueue
{
public:
  explicit ParamValueQueue(ParamID id) : mId(id) {}

  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
  uint32 PLUGIN_API addRef() override { return 1; }
  uint32 PLUGIN_API release() override { return 1; }

  ParamID PLUGIN_API getParameterId() override { return mId; }
  int32 PLUGIN_API getPointCount() override { return static_cast<int32>(mPoints.size()); }
  tresult PLUGIN_API getPoint(int32 index, int32& sampleOffset, ParamValue& value) override;
  tresult PLUGIN_API addPoint(int32 sampleOffset, ParamValue value, int32& index) override;

private:
  ParamID mId;
  std::vector<std::pair<int32, ParamValue>> mPoints;
};

class ParameterChanges : public IParameterChanges
{
public:
  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
  uint32 PLUGIN_API addRef() override { return 1; }
  uint32 PLUGIN_API release() override { return 1; }

  int32 PLUGIN_API getParameterCount() override { return static_cast<int32>(mQueues.size()); }
  IParamValueQueue* PLUGIN_API getParameterData(int32 index) override;
  IParamValueQueue* PLUGIN_API addParameterData(const ParamID& id, int32& index) override;

  // Convenience: one point for a parameter at an offset.
  void Add(ParamID id, ParamValue value, int32 offset = 0);
  void Clear() { mQueues.clear(); }

private:
  std::vector<ParamValueQueue> mQueues;
};

class HostApplication : public IHostApplication
{
public:
  explicit HostApplication(std::string name = "KalvixTestHost") : mName(std::move(name)) {}

  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
  uint32 PLUGIN_API addRef() override { return ++mRefs; }
  uint32 PLUGIN_API release() override { return --mRefs; }

  tresult PLUGIN_API getName(String128 name) override;
  tresult PLUGIN_API createInstance(TUID /*cid*/, TUID /*iid*/, void** obj) override
  {
    if (obj) *obj = nullptr;
    return kResultFalse;
  }

  int32 Refs() const { return static_cast<int32>(mRefs.load()); }

private:
  std::string mName;
  std::atomic<uint32> mRefs{1};
};

struct Edit
{
  char kind; // 'b'egin, 'p'erform, 'e'nd
  ParamID id;
  ParamValue value;
};

class ComponentHandler : public IComponentHandler
{
public:
  ComponentHandler() { mEdits.reserve(4096); } // recording an edit allocates nothing
  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
  uint32 PLUGIN_API addRef() override { return ++mRefs; }
  uint32 PLUGIN_API release() override { return --mRefs; }

  tresult PLUGIN_API beginEdit(ParamID id) override { return Record('b', id, 0.); }
  tresult PLUGIN_API performEdit(ParamID id, ParamValue value) override { return Record('p', id, value); }
  tresult PLUGIN_API endEdit(ParamID id) override { return Record('e', id, 0.); }
  tresult PLUGIN_API restartComponent(int32 /*flags*/) override { return kResultOk; }

  std::vector<Edit> Edits();
  int32 Refs() const { return static_cast<int32>(mRefs.load()); }

private:
  tresult Record(char kind, ParamID id, ParamValue value);

  std::atomic<uint32> mRefs{1};
  std::mutex mMutex;
  std::vector<Edit> mEdits;
};

std::string ToAscii(const TChar* text);
} // namespace TestHost
