#include "InfoPlist.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

namespace InfoPlist
{
namespace
{
bool IsSpace(char c)
{
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The five entities XML predefines; any other reference makes the text unreadable here.
bool DecodeText(std::string_view raw, std::string* out)
{
  static constexpr struct
  {
    std::string_view name;
    char c;
  } kEntities[] = {{"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}};
  out->clear();
  for (size_t i = 0; i < raw.size(); ++i)
  {
    if (raw[i] != '&')
    {
      out->push_back(raw[i]);
      continue;
    }
    bool known = false;
    for (const auto& entity : kEntities)
      if (raw.substr(i + 1, entity.name.size()) == entity.name)
      {
        out->push_back(entity.c);
        i += entity.name.size();
        known = true;
        break;
      }
    if (!known) return false;
  }
  return true;
}

// Walks the markup one tag at a time, skipping comments, processing instructions and the
// document type. Every position stays inside the text.
class TagReader
{
public:
  explicit TagReader(std::string_view xml) : mXml(xml) {}

  struct Tag
  {
    std::string_view name;
    bool closing = false;
    bool empty = false; // <name/>
    size_t end = 0;     // just past '>'
  };

  // The next element tag from pos; false at the end of the text or when it is cut short.
  bool Next(size_t pos, Tag* tag) const
  {
    for (;;)
    {
      const size_t open = mXml.find('<', pos);
      if (open == std::string_view::npos) return false;
      const std::string_view rest = mXml.substr(open);
      if (rest.substr(0, 4) == "<!--")
      {
        const size_t close = mXml.find("-->", open + 4);
        if (close == std::string_view::npos) return false;
        pos = close + 3;
        continue;
      }
      const size_t close = mXml.find('>', open + 1);
      if (close == std::string_view::npos) return false;
      if (rest.substr(0, 2) == "<?" || rest.substr(0, 2) == "<!")
      {
        pos = close + 1;
        continue;
      }
      std::string_view inside = mXml.substr(open + 1, close - open - 1);
      tag->closing = !inside.empty() && inside.front() == '/';
      if (tag->closing) inside.remove_prefix(1);
      tag->empty = !inside.empty() && inside.back() == '/';
      if (tag->empty) inside.remove_suffix(1);
      size_t nameLength = 0;
      while (nameLength < inside.size() && !IsSpace(inside[nameLength])) ++nameLength;
      tag->name = inside.substr(0, nameLength);
      tag->end = close + 1;
      return true;
    }
  }

  // The raw text from pos up to the closing tag of name; false when there is none.
  bool TextUntilClose(size_t pos, std::string_view name, std::string_view* text, size_t* end) const
  {
    const std::string closeTag = "</" + std::string(name) + ">";
    const size_t close = mXml.find(closeTag, pos);
    if (close == std::string_view::npos) return false;
    *text = mXml.substr(pos, close - pos);
    *end = close + closeTag.size();
    return true;
  }

private:
  std::string_view mXml;
};
} // namespace

bool FindTopLevelString(std::string_view xml, std::string_view key, std::string* value)
{
  const TagReader reader(xml);
  TagReader::Tag tag;
  int dictDepth = 0;
  size_t pos = 0;
  while (reader.Next(pos, &tag))
  {
    pos = tag.end;
    if (tag.name == "dict" && !tag.empty)
    {
      dictDepth += tag.closing ? -1 : 1;
      if (dictDepth < 0) return false;
      continue;
    }
    if (tag.name != "key" || tag.closing || tag.empty || dictDepth != 1) continue;

    std::string_view keyText;
    if (!reader.TextUntilClose(pos, "key", &keyText, &pos)) return false;
    std::string keyName;
    if (!DecodeText(keyText, &keyName) || keyName != key) continue;

    // The entry's value is the next element.
    if (!reader.Next(pos, &tag) || tag.name != "string" || tag.closing) return false;
    if (tag.empty)
    {
      value->clear();
      return true;
    }
    std::string_view text;
    size_t end = 0;
    return reader.TextUntilClose(tag.end, "string", &text, &end) && DecodeText(text, value);
  }
  return false;
}

bool IsValidBundleIdentifier(std::string_view identifier)
{
  if (identifier.empty() || identifier.size() > kMaxIdentifierLength) return false;
  for (const char c : identifier)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') return false;
  return true;
}

std::string ReadBundleIdentifier(const std::string& plistPath)
{
  // Non-blocking, so that a named pipe in the file's place cannot hold the caller.
  const int fd = open(plistPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  std::string text;
  struct stat info
  {
  };
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 &&
      static_cast<unsigned long long>(info.st_size) <= kMaxFileSize)
  {
    text.resize(static_cast<size_t>(info.st_size));
    size_t got = 0;
    while (got < text.size())
    {
      const ssize_t n = read(fd, &text[got], text.size() - got);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    text.resize(got); // a file that shrank meanwhile is parsed as far as it goes
  }
  close(fd);

  std::string identifier;
  if (!FindTopLevelString(text, "CFBundleIdentifier", &identifier) || !IsValidBundleIdentifier(identifier)) return {};
  return identifier;
}
} // namespace InfoPlist
