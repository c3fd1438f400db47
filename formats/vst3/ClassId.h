#pragma once
// The 16 bytes of the plug-in's class id, as the host sees them.
#include <cstdint>

namespace ClassId
{
// Windows hosts read class ids as COM GUIDs; everywhere else the four words are stored
// most significant byte first.
enum class Layout
{
  kComGuid,
  kMostSignificantFirst,
};

constexpr Layout kNativeLayout =
#if defined(_WIN32)
  Layout::kComGuid;
#else
  Layout::kMostSignificantFirst;
#endif

// The four words of this plug-in's class id: two fixed words, the maker code, the plug-in code.
void PluginWords(uint32_t words[4]);

void MakeBytes(const uint32_t words[4], Layout layout, unsigned char out[16]);
} // namespace ClassId
