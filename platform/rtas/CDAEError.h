#pragma once
// Stand-in for the host's error exception: SDK and host-library calls throw it with the host's
// own result code, which the module entry hands back to the host unchanged.
#include <exception>

#include "RtasTypes.h"

class CDAEError : public std::exception
{
public:
  explicit CDAEError(RtasResult code) : mCode(code) {}
  RtasResult Code() const noexcept { return mCode; }
  const char* what() const noexcept override { return "host error"; }

private:
  RtasResult mCode;
};
