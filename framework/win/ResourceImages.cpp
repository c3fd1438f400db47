#include "ResourceImages.h"

#include "IBitmap.h"

bool DecodeImageFromModuleResource(HINSTANCE module, int resourceId, const char* path, LICE_MemBitmap* out)
{
  if (!module || !out || !HasPngExtension(path ? path : "")) return false;
  HRSRC resource = FindResourceExW(module, L"PNG", MAKEINTRESOURCEW(resourceId), kImageResourceLanguage);
  if (!resource) return false;
  const DWORD size = SizeofResource(module, resource);
  HGLOBAL loaded = LoadResource(module, resource);
  // Resource memory belongs to the module and stays mapped while it is loaded: nothing to free.
  const void* data = loaded ? LockResource(loaded) : nullptr;
  return data && size > 0 && LICE_LoadPNGFromMemory(data, size, out);
}
