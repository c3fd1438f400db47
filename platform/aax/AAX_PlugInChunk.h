#pragma once
// The settings chunk record that host and plug-in pass to each other: a 56-byte header, then the
// data. The host allocates it from the size the plug-in reports and keeps the fields the plug-in
// does not fill.
#include <cstddef>
#include <cstdint>

#include "AAX.h"

struct AAX_SPlugInChunk
{
  int32_t mSize;            // length of mData in bytes
  int32_t mVersion;         // the host's
  AAX_CTypeID mManufacturerID;
  AAX_CTypeID mProductID;
  AAX_CTypeID mPlugInID;
  AAX_CTypeID mChunkID;     // which of the plug-in's chunks this is
  char mHostFields[32];     // the host's
  unsigned char mData[1];   // mSize bytes follow from here
};

constexpr size_t kAAX_PlugInChunkHeaderSize = offsetof(AAX_SPlugInChunk, mData);
static_assert(kAAX_PlugInChunkHeaderSize == 56, "the chunk header is 56 bytes");
static_assert(offsetof(AAX_SPlugInChunk, mChunkID) == 20, "the chunk id sits at byte 20");
