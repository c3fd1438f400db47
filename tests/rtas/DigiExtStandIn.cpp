// Stand-in for the host's extension library "DigiExt.dll": keeps the resource files that
// modules register, so that the test can see which file a module named and whether it let it
// go. It takes no memory from the C++ heap, which tests count.
#include <cstdint>
#include <cstring>

#include "HostStandInExport.h"

namespace
{
constexpr int kMaxFiles = 64;
constexpr int kMaxPath = 4096;
struct File
{
  char path[kMaxPath];
  bool open;
};
File gFiles[kMaxFiles];
int gCount = 0;
} // namespace

extern "C" {

// File references are 1 + the registration's number.
HOST_STAND_IN_EXPORT int32_t DigiExt_OpenResourceFile(const char* path, int32_t* fileRef)
{
  if (!path || !fileRef || gCount == kMaxFiles || std::strlen(path) >= kMaxPath) return -1;
  std::strcpy(gFiles[gCount].path, path);
  gFiles[gCount].open = true;
  *fileRef = ++gCount;
  return 0;
}

HOST_STAND_IN_EXPORT int32_t DigiExt_CloseResourceFile(int32_t fileRef)
{
  if (fileRef < 1 || fileRef > gCount || !gFiles[fileRef - 1].open) return -1;
  gFiles[fileRef - 1].open = false;
  return 0;
}

// How many files were ever registered, and how many are still open.
HOST_STAND_IN_EXPORT int DigiExtStandIn_Registered()
{
  return gCount;
}

HOST_STAND_IN_EXPORT int DigiExtStandIn_OpenFiles()
{
  int open = 0;
  for (int i = 0; i < gCount; ++i) open += gFiles[i].open ? 1 : 0;
  return open;
}

// The path of the last registration into out; false when there is none or it does not fit.
HOST_STAND_IN_EXPORT int DigiExtStandIn_LastPath(char* out, int outSize)
{
  if (gCount == 0 || !out || outSize <= 0) return 0;
  const char* path = gFiles[gCount - 1].path;
  if (std::strlen(path) >= static_cast<size_t>(outSize)) return 0;
  std::strcpy(out, path);
  return 1;
}

HOST_STAND_IN_EXPORT void DigiExtStandIn_Forget()
{
  gCount = 0;
}

} // extern "C"
