#include "CreatePluginInstance.h"

#include <cstdlib>

#if defined(_WIN32)
#include <windows.h>
#else
#include <pthread.h>
#endif

#include "KalvixLevrider.h"

namespace
{
// The module-wide creation lock. It is created on the first creation and destroyed when the
// module unloads (or the process exits), by a handler registered when it is created.
#if defined(_WIN32)
INIT_ONCE gCreationLockOnce = INIT_ONCE_STATIC_INIT;
CRITICAL_SECTION gCreationLock;

void DestroyCreationLock()
{
  DeleteCriticalSection(&gCreationLock);
}

BOOL CALLBACK CreateCreationLock(PINIT_ONCE, PVOID, PVOID*)
{
  InitializeCriticalSection(&gCreationLock);
  std::atexit(DestroyCreationLock);
  return TRUE;
}

class CreationLockGuard
{
public:
  CreationLockGuard()
  {
    InitOnceExecuteOnce(&gCreationLockOnce, CreateCreationLock, nullptr, nullptr);
    EnterCriticalSection(&gCreationLock);
  }
  ~CreationLockGuard() { LeaveCriticalSection(&gCreationLock); }
  CreationLockGuard(const CreationLockGuard&) = delete;
  CreationLockGuard& operator=(const CreationLockGuard&) = delete;
};
#else
// Statically initialised; only its release at exit waits for the first use.
pthread_mutex_t gCreationLock = PTHREAD_MUTEX_INITIALIZER;
pthread_once_t gCreationLockOnce = PTHREAD_ONCE_INIT;

void DestroyCreationLock()
{
  pthread_mutex_destroy(&gCreationLock);
}

void RegisterCreationLockRelease()
{
  std::atexit(DestroyCreationLock);
}

class CreationLockGuard
{
public:
  CreationLockGuard()
  {
    pthread_once(&gCreationLockOnce, RegisterCreationLockRelease);
    pthread_mutex_lock(&gCreationLock);
  }
  ~CreationLockGuard() { pthread_mutex_unlock(&gCreationLock); }
  CreationLockGuard(const CreationLockGuard&) = delete;
  CreationLockGuard& operator=(const CreationLockGuard&) = delete;
};
#endif
} // namespace

KalvixLevrider* CreatePluginInstance()
{
  CreationLockGuard lock;
  return new KalvixLevrider(IPlugInstanceInfo());
}
