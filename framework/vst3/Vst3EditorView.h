#pragma once
// The plug-in's editor as a VST3 view for X11 hosts: a child window of the host's window, of the
// editor's fixed size, driven by the host's run loop (the X connection's descriptor and a timer at
// the editor's frame rate). Everything here runs on the host's user-interface thread.
#include <memory>

#include "pluginterfaces/gui/iplugview.h"
#include "public.sdk/source/vst/vsteditcontroller.h"

class EditorWindowX11;
class IGraphics;
class IPlugVST3;

class Vst3EditorView : public Steinberg::Vst::EditorView,
                       public Steinberg::Linux::IEventHandler,
                       public Steinberg::Linux::ITimerHandler
{
public:
  using tresult = Steinberg::tresult;
  using FIDString = Steinberg::FIDString;
  using ViewRect = Steinberg::ViewRect;

  Vst3EditorView(IPlugVST3& plug, IGraphics& graphics);
  ~Vst3EditorView() override;

  // IPlugView
  tresult PLUGIN_API isPlatformTypeSupported(FIDString type) override;
  tresult PLUGIN_API attached(void* parent, FIDString type) override;
  tresult PLUGIN_API removed() override;
  tresult PLUGIN_API getSize(ViewRect* size) override;
  tresult PLUGIN_API onSize(ViewRect* newSize) override;
  tresult PLUGIN_API canResize() override { return Steinberg::kResultFalse; }
  tresult PLUGIN_API checkSizeConstraint(ViewRect* rect) override;

  // The host's run loop.
  void PLUGIN_API onFDIsSet(Steinberg::Linux::FileDescriptor fd) override;
  void PLUGIN_API onTimer() override;

  OBJ_METHODS(Vst3EditorView, Steinberg::Vst::EditorView)
  DEFINE_INTERFACES
    DEF_INTERFACE(Steinberg::Linux::IEventHandler)
    DEF_INTERFACE(Steinberg::Linux::ITimerHandler)
  END_DEFINE_INTERFACES(Steinberg::Vst::EditorView)
  REFCOUNT_METHODS(Steinberg::Vst::EditorView)

private:
  tresult Attach(void* parent);
  void Detach();

  IGraphics& mGraphics;
  std::unique_ptr<EditorWindowX11> mWindow;
  Steinberg::Linux::IRunLoop* mRunLoop = nullptr;
  bool mEventHandlerRegistered = false;
  bool mTimerRegistered = false;
  bool mOwnsEditor = false;
};
