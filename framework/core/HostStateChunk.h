#pragma once
// The settings chunk that the Pro Tools hosts (AAX and RTAS) pass to and from a plug-in: a
// 56-byte header followed by the data, which for this plug-in is the parameter state. Both
// bindings read and write it through these offsets; the header fields not named here belong to
// the host and its SDK, and the plug-in leaves them as they are.
#include <cstdint>
#include <cstring>

namespace HostStateChunk
{
constexpr int kSizeOffset = 0;         // int32: the data length (AAX) or data plus header (RTAS)
constexpr int kVersionOffset = 4;      // int32: the group's plug-in version (RTAS)
constexpr int kMakerCodeOffset = 8;    // int32: the maker's four-character code (RTAS)
constexpr int kChunkIdOffset = 20;     // int32: the chunk id, the plug-in's four-character code
constexpr int kHeaderSize = 56;
constexpr int kDataOffset = kHeaderSize;

// The header fields as numbers in this machine's byte order, as the SDKs' records hold them.
inline int32_t ReadField(const void* record, int offset)
{
  int32_t value;
  std::memcpy(&value, static_cast<const unsigned char*>(record) + offset, sizeof value);
  return value;
}

inline void WriteField(void* record, int offset, int32_t value)
{
  std::memcpy(static_cast<unsigned char*>(record) + offset, &value, sizeof value);
}

inline unsigned char* Data(void* record) { return static_cast<unsigned char*>(record) + kDataOffset; }
inline const unsigned char* Data(const void* record)
{
  return static_cast<const unsigned char*>(record) + kDataOffset;
}
} // namespace HostStateChunk
