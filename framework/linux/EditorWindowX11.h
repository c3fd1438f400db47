#pragma once
// The editor's window on X11: a child of the host's window, of the editor's size, painted from
// the editor's RGBA surface and fed with the mouse and, while a value prompt is open, the keys.
// It has its own connection to the X server. Whoever runs the host's run loop calls
// HandleEvents when the connection's descriptor is readable and Tick on the editor's timer;
// both run on the host's user-interface thread, as do Open and Close.
#include <memory>

class IGraphics;

class EditorWindowX11
{
public:
  explicit EditorWindowX11(IGraphics& graphics);
  ~EditorWindowX11();
  EditorWindowX11(const EditorWindowX11&) = delete;
  EditorWindowX11& operator=(const EditorWindowX11&) = delete;

  // Connects to the display, creates and maps the window inside parent and paints it whole.
  // False, with nothing left open, when the display, the parent or its visual cannot be used.
  bool Open(unsigned long parentWindow);
  void Close();
  bool IsOpen() const;

  // The X connection's file descriptor (-1 while closed) and the window's id (0 while closed).
  int ConnectionFd() const;
  unsigned long WindowId() const;

  // Handles every event that has arrived.
  void HandleEvents();
  // One step of the editor's timer: handles waiting events, then paints the dirty controls and
  // shows the area they cover.
  void Tick();

private:
  struct Impl;
  std::unique_ptr<Impl> mImpl;
};
