#include "ModuleHandle.h"

HINSTANCE gHInstance = nullptr;

HINSTANCE FrameworkModuleHandle()
{
  if (gHInstance) return gHInstance;
  HMODULE module = nullptr;
  // The module this function was linked into; its reference count is left alone.
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(&FrameworkModuleHandle), &module))
    return nullptr;
  return module;
}
