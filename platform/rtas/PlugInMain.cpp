#include "PlugInMain.h"

#include <cstring>
#include <mutex>

#include "CDAEError.h"
#include "CEffectGroup.h"
#include "DigiExt.h"
#include "HostLibrary.h"

namespace
{
// Opens, closes and NewPlugIn may come from more than one host thread.
std::recursive_mutex gLock;
void* gModuleHandle = nullptr;
bool gDaeTookProcs = false;
int gOpenCount = 0;
int32_t gResourceFile = 0;
CEffectGroup* gGroup = nullptr;

void DestroyGroup()
{
  if (gGroup) gGroup->Release();
  gGroup = nullptr;
}

// The module's file path with ".rsr" appended. A path longer than the SDK's 256 characters is
// not cut short into the name of some other file: nothing is registered then.
void RegisterResourceFile()
{
  char path[kRtasMaxModulePath + sizeof ".rsr"];
  if (!HostLibrary::OwnModulePath(gModuleHandle, path, kRtasMaxModulePath + 1)) return;
  std::strcat(path, ".rsr");
  gResourceFile = DigiExt::OpenResourceFile(path);
}

void ReleaseResourceFile()
{
  DigiExt::CloseResourceFile(gResourceFile);
  gResourceFile = 0;
}

RtasResult MakeGroup()
{
  if (gGroup) return kRtasNoError; // one group per module: a second call keeps the first
  try
  {
    gGroup = CreatePluginGroup();
    if (!gGroup) return kRtasErrNoPlugInGroup;
    const RtasResult result = gGroup->Initialize();
    if (result != kRtasNoError) DestroyGroup();
    return result;
  }
  catch (const CDAEError& error)
  {
    DestroyGroup();
    // A host error must not read as success.
    return error.Code() != kRtasNoError ? error.Code() : kRtasErrUnexpected;
  }
  catch (...)
  {
    DestroyGroup();
    return kRtasErrUnexpected;
  }
}

int32_t OpenModule()
{
  std::lock_guard<std::recursive_mutex> lock(gLock);
  if (gOpenCount > 0)
  {
    ++gOpenCount;
    return kRtasNoError;
  }
  RegisterResourceFile();
  const RtasResult result = MakeGroup();
  if (result != kRtasNoError)
  {
    // A failed first open is not counted: the next open tries again.
    DestroyGroup();
    ReleaseResourceFile();
    return result;
  }
  gOpenCount = 1;
  return kRtasNoError;
}

int32_t CloseModule()
{
  std::lock_guard<std::recursive_mutex> lock(gLock);
  if (gOpenCount == 0) return kRtasNoError; // a close without its open
  if (--gOpenCount == 0)
  {
    DestroyGroup();
    ReleaseResourceFile();
  }
  return kRtasNoError;
}

// The open and close procedures as the host calls them: nothing thrown leaves them.
int32_t OpenProc()
{
  try
  {
    return OpenModule();
  }
  catch (...)
  {
    return kRtasErrUnexpected;
  }
}

int32_t CloseProc()
{
  try
  {
    return CloseModule();
  }
  catch (...)
  {
    return kRtasErrUnexpected;
  }
}

CEffectGroup* CurrentGroup()
{
  std::lock_guard<std::recursive_mutex> lock(gLock);
  return gGroup;
}

const RtasRoutineDescriptor kRoutineDescriptor = {static_cast<int32_t>(sizeof(RtasRoutineDescriptor)), &CurrentGroup};
} // namespace

bool RtasModule::Attach(void* moduleHandle)
{
  gModuleHandle = moduleHandle;
  auto setProcs =
    reinterpret_cast<RtasSetOpenAndCloseProcs>(HostLibrary::FindLoadedFunction(kRtasDaeLibrary, kRtasSetOpenAndCloseProcs));
  gDaeTookProcs = setProcs != nullptr;
  if (setProcs)
  {
    setProcs(&OpenProc, &CloseProc);
    return true;
  }
  return OpenProc() == kRtasNoError;
}

void RtasModule::Detach()
{
  if (!gDaeTookProcs) CloseProc();
  // A group that NewPlugIn made while the module was not open has no close to destroy it.
  std::lock_guard<std::recursive_mutex> lock(gLock);
  if (gOpenCount == 0) DestroyGroup();
}

void* RtasModule::Handle()
{
  return gModuleHandle;
}

CEffectGroup* RtasModule::Group()
{
  return CurrentGroup();
}

extern "C" {

RTAS_EXPORT RtasResult NewPlugIn()
{
  try
  {
    std::lock_guard<std::recursive_mutex> lock(gLock);
    return MakeGroup();
  }
  catch (...)
  {
    return kRtasErrUnexpected;
  }
}

RTAS_EXPORT RtasResult WinPlugInOpen(int32_t key)
{
  if (key != kRtasOpenKey) return -1;
  return OpenProc();
}

RTAS_EXPORT RtasResult WinPlugInClose()
{
  return CloseProc();
}

RTAS_EXPORT const RtasRoutineDescriptor* _PI_GetRoutineDescriptor()
{
  return &kRoutineDescriptor;
}

} // extern "C"
