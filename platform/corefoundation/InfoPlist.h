#pragma once
// Reading a bundle's Contents/Info.plist. The file is the user's to edit: reads are bounded and a
// malformed file only means that the value is not there.
#include <cstddef>
#include <string>
#include <string_view>

namespace InfoPlist
{
// Larger files are not read at all.
constexpr size_t kMaxFileSize = 256 * 1024;
// Longer identifiers are refused.
constexpr size_t kMaxIdentifierLength = 255;

// The value of a string entry of the top-level dictionary of an XML property list, with the
// predefined entities (&amp; &lt; &gt; &quot; &apos;) decoded. False when the key is absent, its
// value is not a string, or the text is cut short or malformed on the way there.
bool FindTopLevelString(std::string_view xml, std::string_view key, std::string* value);

// Letters, digits, '-' and '.', 1 to kMaxIdentifierLength characters.
bool IsValidBundleIdentifier(std::string_view identifier);

// CFBundleIdentifier of the property list at path; empty when the file is missing, not a regular
// file, too large, not an XML property list, or holds no valid identifier.
std::string ReadBundleIdentifier(const std::string& plistPath);
} // namespace InfoPlist
