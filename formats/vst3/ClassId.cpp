#include "ClassId.h"

#include "PluginIdentity.h"

namespace ClassId
{
namespace
{
void PutBigEndian(uint32_t word, unsigned char* out)
{
  out[0] = static_cast<unsigned char>(word >> 24);
  out[1] = static_cast<unsigned char>(word >> 16);
  out[2] = static_cast<unsigned char>(word >> 8);
  out[3] = static_cast<unsigned char>(word);
}
} // namespace

void PluginWords(uint32_t words[4])
{
  words[0] = 0xF2AEE70Du;
  words[1] = 0x00DE4F4Eu;
  words[2] = static_cast<uint32_t>(PluginIdentity::kMfrID);
  words[3] = static_cast<uint32_t>(PluginIdentity::kUniqueID);
}

void MakeBytes(const uint32_t words[4], Layout layout, unsigned char out[16])
{
  if (layout == Layout::kComGuid)
  {
    // Data1 little-endian, then Data2 and Data3 (the second word's halves) little-endian.
    out[0] = static_cast<unsigned char>(words[0]);
    out[1] = static_cast<unsigned char>(words[0] >> 8);
    out[2] = static_cast<unsigned char>(words[0] >> 16);
    out[3] = static_cast<unsigned char>(words[0] >> 24);
    out[4] = static_cast<unsigned char>(words[1] >> 16);
    out[5] = static_cast<unsigned char>(words[1] >> 24);
    out[6] = static_cast<unsigned char>(words[1]);
    out[7] = static_cast<unsigned char>(words[1] >> 8);
  }
  else
  {
    PutBigEndian(words[0], out);
    PutBigEndian(words[1], out + 4);
  }
  PutBigEndian(words[2], out + 8);
  PutBigEndian(words[3], out + 12);
}
} // namespace ClassId
