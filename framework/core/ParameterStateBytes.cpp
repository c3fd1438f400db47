#include "ParameterStateBytes.h"

#include <cstring>
#include <vector>

#include "IPlugBase.h"

int ParameterStateBytes::Length(const IPlugBase& plug)
{
  return plug.NParams() * static_cast<int>(sizeof(double));
}

bool ParameterStateBytes::Restore(IPlugBase& plug, const void* data, long long nBytes)
{
  const int length = Length(plug);
  if (!data || nBytes < length) return false;
  ByteChunk chunk;
  if (!chunk.PutBytes(data, length)) return false;
  return plug.UnserializeParams(&chunk, 0) >= 0;
}

int ParameterStateBytes::Save(IPlugBase& plug, void* data, long long room)
{
  ByteChunk chunk;
  if (!data || !plug.SerializeParams(&chunk) || room < chunk.Size()) return -1;
  std::memcpy(data, chunk.GetBytes(), static_cast<size_t>(chunk.Size()));
  return chunk.Size();
}

int ParameterStateBytes::Save(IPlugBase& plug, void* data)
{
  return Save(plug, data, Length(plug));
}

bool ParameterStateBytes::Matches(const IPlugBase& plug, const void* data, long long nBytes)
{
  if (!data || nBytes < Length(plug)) return false;
  std::vector<double> values(static_cast<size_t>(plug.NParams()));
  if (!values.empty()) std::memcpy(values.data(), data, values.size() * sizeof(double));
  return plug.CompareState(values.data(), 0);
}
