#pragma once
// Names for the cases of parameterised tests that read as words in listings and in ctest: the
// case as its PrintTo writes it, each run of other characters turned into one '_' and a minus
// sign before a number into "minus" ("value -0.5 of 128 frames" -> value_minus_0_5_of_128_frames).
#include <gtest/gtest.h>

#include <cctype>
#include <string>

struct PrintedName
{
  template <class T>
  std::string operator()(const testing::TestParamInfo<T>& info) const
  {
    const std::string printed = testing::PrintToString(info.param);
    std::string name;
    bool gap = false;
    for (size_t i = 0; i < printed.size(); ++i)
    {
      const unsigned char c = static_cast<unsigned char>(printed[i]);
      const bool minus = c == '-' && i + 1 < printed.size() && std::isdigit(static_cast<unsigned char>(printed[i + 1]));
      if (!std::isalnum(c) && !minus)
      {
        gap = true;
        continue;
      }
      if (gap && !name.empty()) name += '_';
      gap = minus;
      name += minus ? std::string("minus") : std::string(1, static_cast<char>(c));
    }
    return name.empty() ? std::to_string(info.index) : name;
  }
};
