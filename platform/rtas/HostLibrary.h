#pragma once
// Reaching the host's libraries and this module's own file from inside the module.
#include <cstddef>

namespace HostLibrary
{
// A function exported by a library that the host process has already loaded, named by its file
// name; null when that library is not loaded or lacks the function. Nothing is loaded here, so
// no file is ever searched for on disk.
void* FindLoadedFunction(const char* library, const char* function);

// The full file path of the module that holds this code (module: its handle, where the platform
// needs one), NUL-terminated in out. False when it is unknown or longer than outSize - 1
// characters; out is then the empty string.
bool OwnModulePath(void* module, char* out, size_t outSize);
} // namespace HostLibrary
