#pragma once
// The editor's window on Windows: a child of the host's window, of class "IPlugWndClass" and of the
// editor's size, painted from the editor's surface, redrawn on the editor's timer, fed with the
// mouse and the wheel, and showing the value prompt as a pop-up menu or a one-line edit box.
// Open, Close and everything the window does run on the thread that opened it (the host's
// user-interface thread); the audio thread never waits for the window.
#include <memory>

#include <windows.h>

class IGraphics;

class EditorWindowWin
{
public:
  // module: the module whose window class the window uses (the plug-in's own module).
  EditorWindowWin(IGraphics& graphics, HINSTANCE module);
  ~EditorWindowWin();
  EditorWindowWin(const EditorWindowWin&) = delete;
  EditorWindowWin& operator=(const EditorWindowWin&) = delete;

  // Creates the window inside parent, paints it whole and starts the timer. False, with nothing
  // left open, when the parent is no window or the window cannot be made; throws nothing.
  bool Open(HWND parent);
  // Ends an open prompt and destroys the window; harmless when the host destroyed it already.
  void Close();
  bool IsOpen() const;
  HWND Window() const;

  // The class name every editor window is registered under.
  static const wchar_t* ClassName();

private:
  struct Impl;
  std::unique_ptr<Impl> mImpl;
};
