#include "WineHost.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

namespace WineEditor
{
namespace
{
using Clock = std::chrono::steady_clock;

bool IsExecutableFile(const std::string& path)
{
  struct stat info{};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Runs a program to its end; its exit status, or -1.
int RunToEnd(const std::vector<std::string>& args, bool withDisplay)
{
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0)
  {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (!withDisplay) unsetenv("DISPLAY");
    execvp(argv[0], argv.data());
    _exit(127);
  }
  if (pid < 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

bool IsFile(const std::string& path)
{
  struct stat info{};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsFolder(const std::string& path)
{
  struct stat info{};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool OnPath(const std::string& program)
{
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    if (!dir.empty() && IsExecutableFile(dir + "/" + program)) return true;
  return false;
}

int RunWineScript(const WineSetup& setup, const std::string& action, bool withDisplay)
{
  return RunToEnd({"bash", setup.script, setup.arch, setup.prefix, action}, withDisplay);
}

WineHost::~WineHost()
{
  Stop();
}

void WineHost::Stop()
{
  if (mPid <= 0) return;
  if (mToHost >= 0) (void)!write(mToHost, "quit\n", 5);
  if (mToHost >= 0) close(mToHost);
  if (mFromHost >= 0) close(mFromHost);
  // A host that does not end by itself is ended.
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  int status = 0;
  while (waitpid(mPid, &status, WNOHANG) == 0)
  {
    if (Clock::now() > deadline)
    {
      kill(mPid, SIGKILL);
      waitpid(mPid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  mPid = -1;
  mToHost = mFromHost = -1;
  mPending.clear();
}

bool WineHost::Start(const WineSetup& setup, std::string* error, bool callModuleEntry)
{
  int toHost[2], fromHost[2];
  if (pipe2(toHost, O_CLOEXEC) != 0 || pipe2(fromHost, O_CLOEXEC) != 0)
  {
    *error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  const std::string bundle = WindowsPath(setup.bundle);
  const pid_t parent = getpid();
  mPid = fork();
  if (mPid == 0)
  {
    // The host goes with the test, however the test ends.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    dup2(toHost[0], STDIN_FILENO);
    dup2(fromHost[1], STDOUT_FILENO);
    setenv("KALVIX_VST3_MODULE", bundle.c_str(), 1);
    if (!callModuleEntry) setenv("KALVIX_VST3_SKIP_MODULE_ENTRY", "1", 1);
    execlp("bash", "bash", setup.script.c_str(), setup.arch.c_str(), setup.prefix.c_str(), "run", setup.host.c_str(),
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(toHost[0]);
  close(fromHost[1]);
  if (mPid < 0)
  {
    close(toHost[1]);
    close(fromHost[0]);
    *error = std::string("fork: ") + std::strerror(errno);
    return false;
  }
  mToHost = toHost[1];
  mFromHost = fromHost[0];
  const std::string ready = ReadLine(60000);
  if (ready != "ok ready")
  {
    *error = "the host did not start: \"" + ready + "\"";
    return false;
  }
  return true;
}

std::string WineHost::Command(const std::string& line, int limitMs)
{
  if (mToHost < 0) return "";
  const std::string text = line + "\n";
  if (write(mToHost, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return "";
  return ReadLine(limitMs);
}

std::string WineHost::ReadLine(int limitMs)
{
  const auto deadline = Clock::now() + std::chrono::milliseconds(limitMs);
  for (;;)
  {
    const size_t end = mPending.find('\n');
    if (end != std::string::npos)
    {
      std::string line = mPending.substr(0, end);
      mPending.erase(0, end + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0 || mFromHost < 0) return "";
    pollfd fd{mFromHost, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left)) <= 0) continue;
    char buffer[512];
    const ssize_t got = read(mFromHost, buffer, sizeof(buffer));
    if (got <= 0)
    {
      close(mFromHost);
      mFromHost = -1;
      return "";
    }
    mPending.append(buffer, static_cast<size_t>(got));
  }
}

std::vector<std::string> WineHost::Words(const std::string& answer)
{
  std::istringstream words(answer);
  std::string word;
  if (!(words >> word) || word != "ok") return {};
  std::vector<std::string> result;
  while (words >> word) result.push_back(word);
  return result;
}

bool Xdo(const std::vector<std::string>& args)
{
  std::vector<std::string> command{"xdotool"};
  command.insert(command.end(), args.begin(), args.end());
  return RunToEnd(command, true) == 0;
}

std::string WindowsPath(const std::string& unixPath)
{
  std::string path = "Z:" + unixPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}
} // namespace WineEditor
