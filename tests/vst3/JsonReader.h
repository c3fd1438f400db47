#pragma once
// A strict reader of JSON documents for checking files the build writes: objects keep their
// keys in order, numbers are doubles. Anything malformed makes Parse fail.
#include <string>
#include <utility>
#include <vector>

namespace TestHost
{
struct JsonValue
{
  enum Kind { kNull, kBool, kNumber, kString, kArray, kObject } kind = kNull;
  bool boolean = false;
  double number = 0.;
  std::string text;
  std::vector<JsonValue> items;
  std::vector<std::pair<std::string, JsonValue>> members;

  // The member of that name, or null when there is none.
  const JsonValue* Find(const std::string& key) const;
  std::vector<std::string> Keys() const;
};

// False with the byte offset of the first error when the text is not one well-formed document.
bool ParseJson(const std::string& text, JsonValue* out, size_t* errorAt);
} // namespace TestHost
