#pragma once
// The framework's Windows editor: reads its images from the resources of the plug-in's module
// and shows itself in a child window of the host's window. Every format's binding opens and closes
// that window through OpenWindow and CloseWindow, on the host's user-interface thread.
#include <memory>

#include <windows.h>

#include "IGraphics.h"

class EditorWindowWin;

class IGraphicsWin : public IGraphics
{
public:
  IGraphicsWin(IPlugBase* plug, int width, int height, int fps = 0);
  ~IGraphicsWin() override;

  // The module whose resources hold the images; set before the first image is loaded.
  void SetHInstance(HINSTANCE instance) { mHInstance = instance; }
  HINSTANCE GetHInstance() const { return mHInstance; }

  // The editor's window inside parent, painted whole and redrawn on the editor's timer; one at a
  // time (false while one is open, or when the window cannot be made).
  bool OpenWindow(HWND parent);
  // Closes the window, if open; a prompt that is open goes with it.
  void CloseWindow();
  bool IsWindowOpen() const;
  // The editor's window, or null while closed.
  HWND GetWindow() const;

protected:
  bool OSLoadBitmap(int resourceId, const char* path, LICE_MemBitmap* out) override;

private:
  HINSTANCE mHInstance = nullptr;
  std::unique_ptr<EditorWindowWin> mWindow;
};
