#include "IGraphicsWin.h"

#include "EditorWindowWin.h"
#include "ResourceImages.h"

namespace
{
// The module this code is part of, where no module handle was set.
HINSTANCE ThisModule()
{
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&ThisModule), &module);
  return module;
}
} // namespace

IGraphicsWin::IGraphicsWin(IPlugBase* plug, int width, int height, int fps) : IGraphics(plug, width, height, fps) {}

IGraphicsWin::~IGraphicsWin() = default;

bool IGraphicsWin::OpenWindow(HWND parent)
{
  if (IsWindowOpen()) return false;
  // The window's class belongs to the plug-in's module.
  if (!mWindow) mWindow = std::make_unique<EditorWindowWin>(*this, mHInstance ? mHInstance : ThisModule());
  return mWindow->Open(parent);
}

void IGraphicsWin::CloseWindow()
{
  if (mWindow) mWindow->Close();
}

bool IGraphicsWin::IsWindowOpen() const
{
  return mWindow && mWindow->IsOpen();
}

HWND IGraphicsWin::GetWindow() const
{
  return mWindow ? mWindow->Window() : nullptr;
}

bool IGraphicsWin::OSLoadBitmap(int resourceId, const char* path, LICE_MemBitmap* out)
{
  return DecodeImageFromModuleResource(mHInstance, resourceId, path, out);
}
