#include "XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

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
  int display[2], exec[2];
  if (pipe(display) != 0 || pipe2(exec, O_CLOEXEC) != 0)
  {
    *error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  // Xvfb writes the display number it found free to this descriptor once it listens.
  const std::string writeFd = std::to_string(display[1]);
  const char* argv[] = {"Xvfb", "-displayfd", writeFd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                        nullptr};
  const pid_t parent = getpid();
  mPid = fork();
  if (mPid == 0)
  {
    // The server goes with this process, however it ends.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    close(display[0]);
    close(exec[0]);
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0)
    {
      dup2(devNull, STDOUT_FILENO);
      dup2(devNull, STDERR_FILENO);
    }
    execvp("Xvfb", const_cast<char**>(argv));
    const int failure = errno;
    (void)!write(exec[1], &failure, sizeof(failure));
    _exit(127);
  }
  close(display[1]);
  close(exec[1]);
  if (mPid < 0)
  {
    close(display[0]);
    close(exec[0]);
    *error = std::string("fork: ") + std::strerror(errno);
    return false;
  }
  // The exec pipe closes on a successful exec and carries errno otherwise.
  int failure = 0;
  const ssize_t got = read(exec[0], &failure, sizeof(failure));
  close(exec[0]);
  if (got == sizeof(failure))
  {
    close(display[0]);
    waitpid(mPid, nullptr, 0);
    mPid = -1;
    mMissing = failure == ENOENT;
    *error = std::string("cannot start Xvfb: ") + std::strerror(failure);
    return false;
  }

  std::string number;
  pollfd pfd{display[0], POLLIN, 0};
  for (;;)
  {
    if (poll(&pfd, 1, kStartLimitMs) <= 0) break;
    char c = 0;
    if (read(display[0], &c, 1) != 1 || c == '\n') break;
    number.push_back(c);
  }
  close(display[0]);
  if (number.empty())
  {
    *error = "Xvfb did not report a display";
    return false;
  }
  mDisplay = ":" + number;
  setenv("DISPLAY", mDisplay.c_str(), 1);
  return true;
}
