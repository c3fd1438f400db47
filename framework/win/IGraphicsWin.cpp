#include "IGraphicsWin.h"

#include "ResourceImages.h"

IGraphicsWin::IGraphicsWin(IPlugBase* plug, int width, int height, int fps) : IGraphics(plug, width, height, fps) {}

IGraphicsWin::~IGraphicsWin() = default;

bool IGraphicsWin::OSLoadBitmap(int resourceId, const char* path, LICE_MemBitmap* out)
{
  return DecodeImageFromModuleResource(mHInstance, resourceId, path, out);
}
