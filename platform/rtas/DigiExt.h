#pragma once
// The host's extension library (DigiExt), as the module entry uses it: a plug-in's resource
// file is registered with the host while the plug-in is open.
#include <cstdint>

namespace DigiExt
{
constexpr const char* kLibraryName = "DigiExt.dll";

// What the library exports.
using OpenResourceFileFn = int32_t (*)(const char* path, int32_t* fileRef);
using CloseResourceFileFn = int32_t (*)(int32_t fileRef);
constexpr const char* kOpenResourceFile = "DigiExt_OpenResourceFile";
constexpr const char* kCloseResourceFile = "DigiExt_CloseResourceFile";

// The host's reference to the registered file; 0 when nothing was registered (no library, or
// the host refused).
int32_t OpenResourceFile(const char* path);
// Releases a registered file; nothing for 0.
void CloseResourceFile(int32_t fileRef);
} // namespace DigiExt
