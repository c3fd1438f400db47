#include "EditorModule.h"

#if defined(_WIN32)
#include "ModuleHandle.h"

void SetEditorModule(void* moduleHandle)
{
  gHInstance = static_cast<HINSTANCE>(moduleHandle);
}
#else
void SetEditorModule(void* /*moduleHandle*/) {}
#endif
