#include "CreatePluginInstance.h"

#include <cstdlib>
#include <mutex>

#include "KalvixLevrider.h"

namespace
{
std::mutex* gCreationLock = nullptr;
std::once_flag gCreationLockOnce;

void DestroyCreationLock()
{
  delete gCreationLock;
  gCreationLock = nullptr;
}

std::mutex& CreationLock()
{
  // Created on first use; destroyed when the module unloads (or the process exits).
  std::call_once(gCreationLockOnce, [] {
    gCreationLock = new std::mutex();
    std::atexit(DestroyCreationLock);
  });
  return *gCreationLock;
}
} // namespace

KalvixLevrider* CreatePluginInstance()
{
  std::lock_guard<std::mutex> lock(CreationLock());
  return new KalvixLevrider(IPlugInstanceInfo());
}
