// Runs a command with DISPLAY on a private Xvfb, which goes when the command has ended.
// Exit status: the command's; 77 (skipped) when Xvfb is not installed.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "XvfbServer.h"

int main(int argc, char** argv)
{
  if (argc < 2)
  {
    std::fprintf(stderr, "usage: %s COMMAND [ARGUMENTS...]\n", argv[0]);
    return 2;
  }
  XvfbServer server;
  std::string error;
  if (!server.Start(&error))
  {
    std::printf("%s\n", error.c_str());
    return server.Missing() ? 77 : 1;
  }
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0)
  {
    execvp(argv[1], argv + 1);
    std::perror(argv[1]);
    _exit(127);
  }
  if (child < 0)
  {
    std::perror("fork");
    return 1;
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
  {
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  std::printf("%s ended by signal %d\n", argv[1], WTERMSIG(status));
  return 1;
}
