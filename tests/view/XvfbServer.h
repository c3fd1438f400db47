#pragma once
// A private X server for one test process: Xvfb on the first free display number, stopped
// when the object goes or the process ends.
#include <string>

#include <sys/types.h>

class XvfbServer
{
public:
  XvfbServer() = default;
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // Starts the server and points DISPLAY at it. False with a reason when it cannot run;
  // Missing() tells whether that is because there is no Xvfb to start.
  bool Start(std::string* error);
  bool Missing() const { return mMissing; }
  const std::string& DisplayName() const { return mDisplay; }

private:
  pid_t mPid = -1;
  bool mMissing = false;
  std::string mDisplay;
};

// The server every test of a test process uses (TestXServer.cpp), started before the first test.
// False with the reason when it is not running; *missing tells whether Xvfb is not installed at all.
bool TestXServerReady(std::string* why, bool* missing);
// For a test's SetUp: true when that server runs; otherwise the test is skipped (no Xvfb) or has
// failed, and SetUp returns.
bool UseTestXServer();
