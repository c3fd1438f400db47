#pragma once
// The Windows test host (EditorHost.cpp) run under wine from a test on Linux: commands go to its
// standard input, one line each, and its one-line answers come back. Wine is reached through the
// Windows tests' script (tests/win/wine.sh), in their prefix. Also the X tools the test uses on
// the same display: xdotool for the mouse and the keys.
#include <string>
#include <vector>

#include <sys/types.h>

namespace WineEditor
{
// One architecture's programs and wine prefix.
struct WineSetup
{
  std::string arch;   // "x64" or "x86"
  std::string script; // wine.sh
  std::string prefix; // the prefix the Windows tests made
  std::string host;   // the cross-built host program
  std::string bundle; // the VST3 bundle under test
};

// The script's exit status when wine for the architecture cannot run here.
constexpr int kWineMissing = 77;

// Runs "wine.sh ARCH PREFIX action", with this process's DISPLAY or without any; its exit status.
int RunWineScript(const WineSetup& setup, const std::string& action, bool withDisplay);

// Whether a program is on the PATH.
bool OnPath(const std::string& program);
bool IsFile(const std::string& path);
bool IsFolder(const std::string& path);

class WineHost
{
public:
  WineHost() = default;
  ~WineHost();
  WineHost(const WineHost&) = delete;
  WineHost& operator=(const WineHost&) = delete;

  // Starts the host on the current DISPLAY and waits for its "ok ready". callModuleEntry false:
  // the host never calls the module's InitDll.
  bool Start(const WineSetup& setup, std::string* error, bool callModuleEntry = true);
  // Asks the host to quit and waits for it (ends it after a while).
  void Stop();
  // Sends one command and returns the answer, or "" when none came within the limit.
  std::string Command(const std::string& line, int limitMs = 30000);
  // The words of an "ok" answer after "ok"; empty for any other answer.
  static std::vector<std::string> Words(const std::string& answer);

private:
  std::string ReadLine(int limitMs);

  pid_t mPid = -1;
  int mToHost = -1;
  int mFromHost = -1;
  std::string mPending;
};

// Runs xdotool with the arguments; false when it failed.
bool Xdo(const std::vector<std::string>& args);

// A Unix path as the Windows programs under wine name it (through drive Z:).
std::string WindowsPath(const std::string& unixPath);
} // namespace WineEditor
