#include "JsonReader.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace TestHost
{
namespace
{
class Reader
{
public:
  explicit Reader(const std::string& text) : s(text) {}

  bool Document(JsonValue* out)
  {
    return Value(out, 0) && (SkipSpace(), pos == s.size());
  }
  size_t pos = 0;

private:
  static constexpr int kMaxDepth = 64;

  void SkipSpace()
  {
    while (pos < s.size() && std::strchr(" \t\r\n", s[pos])) ++pos;
  }
  bool Literal(const char* word)
  {
    const size_t n = std::strlen(word);
    if (s.compare(pos, n, word) != 0) return false;
    pos += n;
    return true;
  }
  bool Expect(char c)
  {
    SkipSpace();
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
  }

  bool String(std::string* out)
  {
    if (!Expect('"')) return false;
    while (pos < s.size())
    {
      const char c = s[pos++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\')
      {
        out->push_back(c);
        continue;
      }
      if (pos >= s.size()) return false;
      const char e = s[pos++];
      static const char kEscapes[] = "\"\\/bfnrt";
      static const char kMeanings[] = "\"\\/\b\f\n\r\t";
      if (e != 'u')
      {
        const char* escape = std::strchr(kEscapes, e);
        if (!escape || !e) return false;
        out->push_back(kMeanings[escape - kEscapes]);
        continue;
      }
      if (pos + 4 > s.size()) return false;
      char* end = nullptr;
      const std::string hex = s.substr(pos, 4);
      const long code = std::strtol(hex.c_str(), &end, 16);
      if (end != hex.c_str() + 4 || code > 0x7F) return false; // ASCII is all these files hold
      out->push_back(static_cast<char>(code));
      pos += 4;
    }
    return false;
  }

  bool Number(double* out)
  {
    const size_t start = pos;
    if (pos < s.size() && s[pos] == '-') ++pos;
    if (pos >= s.size() || !std::isdigit(static_cast<unsigned char>(s[pos]))) return false;
    while (pos < s.size() && std::strchr("0123456789.eE+-", s[pos])) ++pos;
    const std::string number = s.substr(start, pos - start);
    char* end = nullptr;
    *out = std::strtod(number.c_str(), &end);
    return end == number.c_str() + number.size();
  }

  bool Value(JsonValue* out, int depth)
  {
    SkipSpace();
    if (pos >= s.size() || depth > kMaxDepth) return false;
    const char c = s[pos];
    if (c == '{')
    {
      out->kind = JsonValue::kObject;
      ++pos;
      if (Expect('}')) return true;
      do
      {
        std::string key;
        JsonValue value;
        if (!String(&key) || !Expect(':') || !Value(&value, depth + 1)) return false;
        out->members.emplace_back(std::move(key), std::move(value));
      } while (Expect(','));
      return Expect('}');
    }
    if (c == '[')
    {
      out->kind = JsonValue::kArray;
      ++pos;
      if (Expect(']')) return true;
      do
      {
        out->items.emplace_back();
        if (!Value(&out->items.back(), depth + 1)) return false;
      } while (Expect(','));
      return Expect(']');
    }
    if (c == '"')
    {
      out->kind = JsonValue::kString;
      return String(&out->text);
    }
    if (Literal("true"))
    {
      out->kind = JsonValue::kBool;
      out->boolean = true;
      return true;
    }
    if (Literal("false"))
    {
      out->kind = JsonValue::kBool;
      return true;
    }
    if (Literal("null")) return true;
    out->kind = JsonValue::kNumber;
    return Number(&out->number);
  }

  const std::string& s;
};
} // namespace

const JsonValue* JsonValue::Find(const std::string& key) const
{
  for (const auto& member : members)
    if (member.first == key) return &member.second;
  return nullptr;
}

std::vector<std::string> JsonValue::Keys() const
{
  std::vector<std::string> keys;
  for (const auto& member : members) keys.push_back(member.first);
  return keys;
}

bool ParseJson(const std::string& text, JsonValue* out, size_t* errorAt)
{
  Reader reader(text);
  *out = JsonValue();
  const bool ok = reader.Document(out);
  if (errorAt) *errorAt = ok ? 0 : reader.pos;
  return ok;
}
} // namespace TestHost
