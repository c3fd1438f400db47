#pragma once
// The editor's view for X11 hosts: a child window of the host's window, driven by the host's run
// loop (the X connection's descriptor and a timer at the editor's frame rate).
#include <memory>

#include "Vst3EditorView.h"

class EditorWindowX11;

class Vst3EditorViewX11 : public Vst3EditorView,
                          public Steinberg::Linux::IEventHandler,
                          public Steinberg::Linux::ITimerHandler
{
public:
  Vst3EditorViewX11(IPlugVST3& plug, IGraphics& graphics);
  ~Vst3EditorViewX11() override;

  // The host's run loop.
  void PLUGIN_API onFDIsSet(Steinberg::Linux::FileDescriptor fd) override;
  void PLUGIN_API onTimer() override;

  OBJ_METHODS(Vst3EditorViewX11, Vst3EditorView)
  DEFINE_INTERFACES
    DEF_INTERFACE(Steinberg::Linux::IEventHandler)
    DEF_INTERFACE(Steinberg::Linux::ITimerHandler)
  END_DEFINE_INTERFACES(Vst3EditorView)
  REFCOUNT_METHODS(Vst3EditorView)

protected:
  tresult OpenWindow(void* parent) override;
  void CloseWindow() override;
  bool IsWindowOpen() const override { return mWindow != nullptr; }

private:
  std::unique_ptr<EditorWindowX11> mWindow;
  Steinberg::Linux::IRunLoop* mRunLoop = nullptr;
  bool mEventHandlerRegistered = false;
  bool mTimerRegistered = false;
  bool mOwnsEditor = false;
};
