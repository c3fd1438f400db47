#pragma once
// The framework's Windows editor: reads its images from the resources of the plug-in's module.
#include <windows.h>

#include "IGraphics.h"

class IGraphicsWin : public IGraphics
{
public:
  IGraphicsWin(IPlugBase* plug, int width, int height, int fps = 0);
  ~IGraphicsWin() override;

  // The module whose resources hold the images; set before the first image is loaded.
  void SetHInstance(HINSTANCE instance) { mHInstance = instance; }
  HINSTANCE GetHInstance() const { return mHInstance; }

protected:
  bool OSLoadBitmap(int resourceId, const char* path, LICE_MemBitmap* out) override;

private:
  HINSTANCE mHInstance = nullptr;
};
