#pragma once
// The editor's images as resources of a Windows module.
#include <windows.h>

#include "lice.h"

// The language the images are stored under (US English, 1033).
constexpr WORD kImageResourceLanguage = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// Decodes the module's resource of type "PNG" with the given id. The path only names the
// image's format: its extension must be "png" in any letter case. False when the path is not a
// PNG, the resource is missing or it does not decode.
bool DecodeImageFromModuleResource(HINSTANCE module, int resourceId, const char* path, LICE_MemBitmap* out);
