// The X server of a test process: started before the first test, stopped with the process.
#include <gtest/gtest.h>

#include "XvfbServer.h"

namespace
{
class XvfbEnvironment : public testing::Environment
{
public:
  void SetUp() override { ready = server.Start(&error); }
  XvfbServer server;
  bool ready = false;
  std::string error;
};
XvfbEnvironment* const gEnvironment =
  static_cast<XvfbEnvironment*>(testing::AddGlobalTestEnvironment(new XvfbEnvironment));
} // namespace

bool TestXServerReady(std::string* why, bool* missing)
{
  *missing = gEnvironment->server.Missing();
  *why = gEnvironment->ready ? std::string() : gEnvironment->error;
  if (*missing) *why = "Xvfb is not installed (Debian package xvfb): the editor window cannot be tested";
  return gEnvironment->ready;
}

bool UseTestXServer()
{
  std::string why;
  bool missing = false;
  if (TestXServerReady(&why, &missing)) return true;
  if (missing) [&why] { GTEST_SKIP() << why; }();
  else ADD_FAILURE() << why;
  return false;
}
