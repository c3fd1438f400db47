#include "XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace
{
// Xvfb needs a moment to come up; this only bounds a server that never answers.
constexpr int kStartLimitMs = 30000;
} // namespace

XvfbServer::~XvfbServer()
{
  if (mPid <= 0) return;
  kill(mPid, SIGTERM);
  int status = 0;
  waitpid(mPid, &status, 0);
}

bool XvfbServer::Start(std::string* error)
{
  int fds[2];
  if (pipe(fds) != 0)
  {
    *error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  // Xvfb writes the display number it found free to this descriptor once it listens.
  const std::string writeFd = std::to_string(fds[1]);
  const char* argv[] = {"Xvfb", "-displayfd", writeFd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                        nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const int spawned = posix_spawnp(&mPid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0)
  {
    close(fds[0]);
    mPid = -1;
    mMissing = spawned == ENOENT;
    *error = std::string("cannot start Xvfb: ") + std::strerror(spawned);
    return false;
  }

  std::string number;
  pollfd pfd{fds[0], POLLIN, 0};
  for (;;)
  {
    if (poll(&pfd, 1, kStartLimitMs) <= 0) break;
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number.push_back(c);
  }
  close(fds[0]);
  if (number.empty())
  {
    *error = "Xvfb did not report a display";
    return false;
  }
  mDisplay = ":" + number;
  setenv("DISPLAY", mDisplay.c_str(), 1);
  return true;
}
