#include "DigiExt.h"

#include "HostLibrary.h"

int32_t DigiExt::OpenResourceFile(const char* path)
{
  auto open = reinterpret_cast<OpenResourceFileFn>(HostLibrary::FindLoadedFunction(kLibraryName, kOpenResourceFile));
  int32_t fileRef = 0;
  if (!open || open(path, &fileRef) != 0) return 0;
  return fileRef;
}

void DigiExt::CloseResourceFile(int32_t fileRef)
{
  if (fileRef == 0) return;
  auto close = reinterpret_cast<CloseResourceFileFn>(HostLibrary::FindLoadedFunction(kLibraryName, kCloseResourceFile));
  if (close) close(fileRef);
}
