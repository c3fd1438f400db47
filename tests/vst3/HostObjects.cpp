#include "HostObjects.h"

#include <algorithm>
#include <cstring>

namespace TestHost
{
namespace
{
template <class I> tresult QueryOne(FUnknown* self, const TUID iid, void** obj)
{
  if (FUnknownPrivate::iidEqual(iid, I::iid) || FUnknownPrivate::iidEqual(iid, FUnknown::iid))
  {
    self->addRef();
    *obj = self;
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}
} // namespace

tresult PLUGIN_API MemoryStream::queryInterface(const TUID iid, void** obj)
{
  return QueryOne<IBStream>(this, iid, obj);
}

tresult PLUGIN_API MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead)
{
  if (numBytes < 0 || (numBytes > 0 && !buffer)) return kInvalidArgument;
  const size_t available = mPos < mBytes.size() ? mBytes.size() - mPos : 0;
  size_t n = std::min(available, static_cast<size_t>(numBytes));
  if (mReadLimit > 0) n = std::min(n, static_cast<size_t>(mReadLimit));
  const long long allowed = StateSessions::FaultyCall(mReadFault, static_cast<long long>(mPos), static_cast<long long>(n));
  if (allowed < 0)
  {
    if (numBytesRead) *numBytesRead = 0;
    return kResultFalse;
  }
  n = static_cast<size_t>(allowed);
  if (n) std::memcpy(buffer, mBytes.data() + mPos, n);
  mPos += n;
  if (numBytesRead) *numBytesRead = static_cast<int32>(n);
  return kResultOk;
}

tresult PLUGIN_API MemoryStream::write(void* buffer, int32 numBytes, int32* numBytesWritten)
{
  if (numBytes < 0 || (numBytes > 0 && !buffer)) return kInvalidArgument;
  const long long allowed = StateSessions::FaultyCall(mWriteFault, static_cast<long long>(mPos), numBytes);
  if (allowed < 0)
  {
    if (numBytesWritten) *numBytesWritten = 0;
    return kResultFalse;
  }
  numBytes = static_cast<int32>(allowed);
  if (mBytes.size() < mPos + static_cast<size_t>(numBytes)) mBytes.resize(mPos + static_cast<size_t>(numBytes));
  if (numBytes) std::memcpy(mBytes.data() + mPos, buffer, static_cast<size_t>(numBytes));
  mPos += static_cast<size_t>(numBytes);
  if (numBytesWritten) *numBytesWritten = numBytes;
  return kResultOk;
}

tresult PLUGIN_API MemoryStream::seek(int64 pos, int32 mode, int64* result)
{
  int64 base = 0;
  if (mode == kIBSeekCur) base = static_cast<int64>(mPos);
  else if (mode == kIBSeekEnd) base = static_cast<int64>(mBytes.size());
  const int64 target = base + pos;
  if (target < 0) return kInvalidArgument;
  mPos = static_cast<size_t>(target);
  if (result) *result = target;
  return kResultOk;
}

tresult PLUGIN_API MemoryStream::tell(int64* pos)
{
  if (!pos) return kInvalidArgument;
  *pos = static_cast<int64>(mPos);
  return kResultOk;
}

tresult PLUGIN_API ParamValueQueue::queryInterface(const TUID iid, void** obj)
{
  return QueryOne<IParamValueQueue>(this, iid, obj);
}

tresult PLUGIN_API ParamValueQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value)
{
  if (index < 0 || index >= getPointCount()) return kResultFalse;
  sampleOffset = mPoints[static_cast<size_t>(index)].first;
  value = mPoints[static_cast<size_t>(index)].second;
  return kResultOk;
}

tresult PLUGIN_API ParamValueQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index)
{
  mPoints.emplace_back(sampleOffset, value);
  index = getPointCount() - 1;
  return kResultOk;
}

tresult PLUGIN_API ParameterChanges::queryInterface(const TUID iid, void** obj)
{
  return QueryOne<IParameterChanges>(this, iid, obj);
}

IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData(int32 index)
{
  if (index < 0 || index >= getParameterCount()) return nullptr;
  return &mQueues[static_cast<size_t>(index)];
}

IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData(const ParamID& id, int32& index)
{
  for (size_t i = 0; i < mQueues.size(); ++i)
  {
    if (mQueues[i].getParameterId() == id)
    {
      index = static_cast<int32>(i);
      return &mQueues[i];
    }
  }
  mQueues.emplace_back(id);
  index = getParameterCount() - 1;
  return &mQueues.back();
}

void ParameterChanges::Add(ParamID id, ParamValue value, int32 offset)
{
  int32 index = 0;
  IParamValueQueue* queue = addParameterData(id, index);
  queue->addPoint(offset, value, index);
}

tresult PLUGIN_API HostApplication::queryInterface(const TUID iid, void** obj)
{
  return QueryOne<IHostApplication>(this, iid, obj);
}

tresult PLUGIN_API HostApplication::getName(String128 name)
{
  size_t i = 0;
  for (; i < mName.size() && i < 127; ++i) name[i] = static_cast<TChar>(mName[i]);
  name[i] = 0;
  return kResultOk;
}

tresult PLUGIN_API ComponentHandler::queryInterface(const TUID iid, void** obj)
{
  return QueryOne<IComponentHandler>(this, iid, obj);
}

tresult ComponentHandler::Record(char kind, ParamID id, ParamValue value)
{
  std::lock_guard<std::mutex> lock(mMutex);
  mEdits.push_back(Edit{kind, id, value});
  return kResultOk;
}

std::vector<Edit> ComponentHandler::Edits()
{
  std::lock_guard<std::mutex> lock(mMutex);
  return mEdits;
}

std::string ToAscii(const TChar* text)
{
  std::string out;
  for (size_t i = 0; text && text[i]; ++i) out += text[i] < 128 ? static_cast<char>(text[i]) : '?';
  return out;
}
} // namespace TestHost
