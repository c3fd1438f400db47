// The module's entry as the loader calls it. On Windows this is the DLL's own entry point; a
// native host calls the exported function of the same name right after loading the module and
// right before unloading it.
#include "PlugInMain.h"

#if defined(_WIN32)
#include <windows.h>

// The C run time calls it by this unmangled name.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
#else
namespace
{
constexpr unsigned DLL_PROCESS_DETACH = 0;
constexpr unsigned DLL_PROCESS_ATTACH = 1;
} // namespace

extern "C" RTAS_EXPORT int DllMain(void* instance, unsigned reason, void* /*reserved*/)
#endif
{
  try
  {
    // Thread calls stay on: the static run time keeps per-thread data that needs them.
    if (reason == DLL_PROCESS_ATTACH) return RtasModule::Attach(instance) ? 1 : 0;
    if (reason == DLL_PROCESS_DETACH) RtasModule::Detach();
    return 1;
  }
  catch (...)
  {
    return 0;
  }
}
