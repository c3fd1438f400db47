#include "ModuleHandle.h"

HINSTANCE gHInstance = nullptr;
