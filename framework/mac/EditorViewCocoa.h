#pragma once
// The editor inside a host's NSView: an IGraphicsCocoa view of the editor's size at the parent's
// top left corner, redrawn on the editor's timer in the host's run loop. Plain C++, so that the
// format bindings need no Objective-C. Every call runs on the host's main thread, each in an
// autorelease pool of its own; nothing is thrown.
class IGraphics;

class EditorViewCocoa
{
public:
  explicit EditorViewCocoa(IGraphics& graphics);
  ~EditorViewCocoa();
  EditorViewCocoa(const EditorViewCocoa&) = delete;
  EditorViewCocoa& operator=(const EditorViewCocoa&) = delete;

  // Adds the editor's view to parent (an NSView). False, with nothing added, when there is no
  // application object (the host owns it) or the view cannot be made.
  bool Open(void* parentView);
  // Ends a prompt or press that is open and takes the view out of its parent.
  void Close();
  bool IsOpen() const { return mView != nullptr; }
  // The editor's view (an NSView), or null while closed.
  void* View() const { return mView; }

private:
  IGraphics& mGraphics;
  void* mView = nullptr; // the IGraphicsCocoa, retained
};
