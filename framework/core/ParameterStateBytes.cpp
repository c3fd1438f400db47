#include "ParameterStateBytes.h"

#include <cstring>
#include <vector>

#include "IPlugBase.h"

int ParameterStateBytes::Length(const IPlugBase& plug)
{
  return plug.NParams() * static_cast<int>(sizeof(double));
}

int ParameterStateBytes::Restore(IPlugBase& plug, const void* data, int nBytes)
{
  const int length = Length(plug);
  if (!data || nBytes < 0) nBytes = 0;
  if (nBytes > length) nBytes = length;
  ByteChunk chunk;
  chunk.PutBytes(data, nBytes);
  return plug.UnserializeParams(&chunk, 0);
}

bool ParameterStateBytes::Matches(const IPlugBase& plug, const void* data, int nBytes)
{
  if (!data || nBytes < Length(plug)) return false;
  std::vector<double> values(static_cast<size_t>(plug.NParams()));
  if (!values.empty()) std::memcpy(values.data(), data, values.size() * sizeof(double));
  return plug.CompareState(values.data(), 0);
}
