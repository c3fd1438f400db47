#pragma once
// A growable owned text.
#include <string>

class WDL_String
{
public:
  explicit WDL_String(const char* text = "") : mText(text ? text : "") {}

  void Set(const char* text) { mText.assign(text ? text : ""); }
  // The first length characters of text.
  void Set(const char* text, int length)
  {
    if (!text || length <= 0) mText.clear();
    else mText.assign(text, static_cast<size_t>(length));
  }
  void Append(const char* text) { if (text) mText.append(text); }
  const char* Get() const { return mText.c_str(); }
  int GetLength() const { return static_cast<int>(mText.size()); }

private:
  std::string mText;
};
