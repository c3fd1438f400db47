#pragma once
// Stand-in for the RTAS plug-in SDK's basic types: result codes, four-character codes, stem
// formats and the settings chunk record that host and plug-in pass between them.
#include <cstddef>
#include <cstdint>

using RtasResult = int32_t;

constexpr RtasResult kRtasNoError = 0;
constexpr RtasResult kRtasErrNoPlugInGroup = -7003; // the plug-in group could not be made
constexpr RtasResult kRtasErrChunk = -7157;         // a settings chunk the plug-in does not take
constexpr RtasResult kRtasErrUnexpected = -7401;    // any other failure inside the plug-in

// Four-character code: the first character in the most significant byte.
constexpr int32_t RtasFourCC(char a, char b, char c, char d)
{
  return static_cast<int32_t>((static_cast<uint32_t>(static_cast<unsigned char>(a)) << 24) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(b)) << 16) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(c)) << 8) |
                              static_cast<uint32_t>(static_cast<unsigned char>(d)));
}

// Channel formats of an effect's input and output.
enum ERtasStemFormat : int32_t
{
  kRtasStemNone = -1,
  kRtasStemMono = 0,
  kRtasStemStereo = 1,
  kRtasStemLCR = 2,
  kRtasStemQuad = 3,
  kRtasStem5_0 = 5,
  kRtasStem5_1 = 6,
  kRtasStem6_1 = 8,
  kRtasStem7_1 = 12,
};

// The number of channels of a stem format; 0 for none or an unknown one.
int RtasChannelsOfStem(int32_t stemFormat);

// Gestalt the SDK adds to an effect type when its stems are set.
constexpr int32_t kRtasGestaltStemsDefined = 29;
// Type settings named without a selector go under this one.
constexpr int32_t kRtasDefaultSettingSelector = -1;

// The header of a settings chunk; the data follows it in the same record. Numbers are in the
// machine's byte order.
struct RtasChunkHeader
{
  int32_t size;            // header plus data, in bytes
  int32_t version;         // the plug-in group's version, written by the SDK on every chunk handed out
  int32_t manufacturerID;  // the group's maker code, written on every chunk handed out, checked on every one taken
  int32_t hostFields1[2];  // the host's
  int32_t chunkID;         // which of the plug-in's chunks this is
  int32_t hostFields2[8];  // the host's
};
static_assert(sizeof(RtasChunkHeader) == 56, "the chunk header is 56 bytes");
static_assert(offsetof(RtasChunkHeader, chunkID) == 20, "the chunk id sits at byte 20");

inline unsigned char* RtasChunkData(RtasChunkHeader* chunk) { return reinterpret_cast<unsigned char*>(chunk + 1); }
inline const unsigned char* RtasChunkData(const RtasChunkHeader* chunk)
{
  return reinterpret_cast<const unsigned char*>(chunk + 1);
}
