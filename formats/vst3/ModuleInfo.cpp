#include "ModuleInfo.h"

#include <cstdio>
#include <cstring>

using namespace Steinberg;

namespace ModuleInfo
{
namespace
{
// A JSON string of a fixed-size text field (which need not end in NUL).
template <size_t N> std::string Quoted(const char8 (&text)[N])
{
  std::string out = "\"";
  for (size_t i = 0; i < N && text[i]; ++i)
  {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\')
    {
      out += '\\';
      out += static_cast<char>(c);
    }
    else if (c < 0x20)
    {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    }
    else
    {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

const char* Bool(bool value)
{
  return value ? "true" : "false";
}

// "Fx|Tools" as the list ["Fx", "Tools"].
std::string SubCategoryList(const PClassInfo2& info)
{
  std::string list = "[";
  const char* start = info.subCategories;
  const char* const end = info.subCategories + strnlen(info.subCategories, sizeof info.subCategories);
  while (start < end)
  {
    const char* bar = static_cast<const char*>(std::memchr(start, '|', static_cast<size_t>(end - start)));
    const char* stop = bar ? bar : end;
    char8 one[sizeof info.subCategories] = {};
    std::memcpy(one, start, static_cast<size_t>(stop - start));
    if (list.size() > 1) list += ", ";
    list += Quoted(one);
    start = stop + 1;
  }
  return list + "]";
}
} // namespace

std::string ClassIdText(const TUID cid, ClassId::Layout layout)
{
  // Which byte of the class id stands at each place of the text.
  static const int kComGuidOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
  std::string text;
  for (int i = 0; i < 16; ++i)
  {
    const int byte = layout == ClassId::Layout::kComGuid ? kComGuidOrder[i] : i;
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(static_cast<unsigned char>(cid[byte])));
    text += hex;
  }
  return text;
}

std::string Json(const char* moduleName, const PFactoryInfo& factory, const PClassInfo2& classInfo,
                 ClassId::Layout layout)
{
  char8 name[PClassInfo::kNameSize] = {};
  std::snprintf(name, sizeof name, "%s", moduleName);
  // A class that names no vendor is listed under the factory's, as hosts read it.
  const std::string classVendor = classInfo.vendor[0] ? Quoted(classInfo.vendor) : Quoted(factory.vendor);

  std::string json;
  json += "{\n";
  json += "  \"Name\": " + Quoted(name) + ",\n";
  json += "  \"Version\": " + Quoted(classInfo.version) + ",\n";
  json += "  \"Factory Info\": {\n";
  json += "    \"Vendor\": " + Quoted(factory.vendor) + ",\n";
  json += "    \"URL\": " + Quoted(factory.url) + ",\n";
  json += "    \"E-Mail\": " + Quoted(factory.email) + ",\n";
  json += "    \"Flags\": {\n";
  json += std::string("      \"Unicode\": ") + Bool(factory.flags & PFactoryInfo::kUnicode) + ",\n";
  json += std::string("      \"Classes Discardable\": ") + Bool(factory.flags & PFactoryInfo::kClassesDiscardable) +
          ",\n";
  json += std::string("      \"Component Non Discardable\": ") +
          Bool(factory.flags & PFactoryInfo::kComponentNonDiscardable) + "\n";
  json += "    }\n";
  json += "  },\n";
  json += "  \"Compatibility\": [],\n";
  json += "  \"Classes\": [\n";
  json += "    {\n";
  json += "      \"CID\": \"" + ClassIdText(classInfo.cid, layout) + "\",\n";
  json += "      \"Category\": " + Quoted(classInfo.category) + ",\n";
  json += "      \"Name\": " + Quoted(classInfo.name) + ",\n";
  json += "      \"Vendor\": " + classVendor + ",\n";
  json += "      \"Version\": " + Quoted(classInfo.version) + ",\n";
  json += "      \"SDKVersion\": " + Quoted(classInfo.sdkVersion) + ",\n";
  json += "      \"Sub Categories\": " + SubCategoryList(classInfo) + ",\n";
  json += "      \"Class Flags\": " + std::to_string(classInfo.classFlags) + ",\n";
  json += "      \"Cardinality\": " + std::to_string(classInfo.cardinality) + ",\n";
  json += "      \"Snapshots\": []\n";
  json += "    }\n";
  json += "  ]\n";
  json += "}\n";
  return json;
}
} // namespace ModuleInfo
