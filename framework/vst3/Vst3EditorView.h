#pragma once
// The plug-in's editor as a VST3 view: the editor's fixed size and the attach and removal rules
// every platform shares. Each platform's view puts the editor's window into the host's window of
// that platform's type, the only type it supports. Everything here runs on the host's
// user-interface thread, and nothing thrown leaves a view call.
#include "pluginterfaces/gui/iplugview.h"
#include "public.sdk/source/vst/vsteditcontroller.h"

class IGraphics;
class IPlugVST3;

class Vst3EditorView : public Steinberg::Vst::EditorView
{
public:
  using tresult = Steinberg::tresult;
  using FIDString = Steinberg::FIDString;
  using ViewRect = Steinberg::ViewRect;

  Vst3EditorView(IPlugVST3& plug, IGraphics& graphics, FIDString platformType);

  // IPlugView
  tresult PLUGIN_API isPlatformTypeSupported(FIDString type) override;
  tresult PLUGIN_API attached(void* parent, FIDString type) override;
  tresult PLUGIN_API removed() override;
  tresult PLUGIN_API getSize(ViewRect* size) override;
  tresult PLUGIN_API onSize(ViewRect* newSize) override;
  tresult PLUGIN_API canResize() override { return Steinberg::kResultFalse; }
  tresult PLUGIN_API checkSizeConstraint(ViewRect* rect) override;

  OBJ_METHODS(Vst3EditorView, Steinberg::Vst::EditorView)

protected:
  // The platform's window inside parent; anything short of kResultTrue leaves the view detached
  // (CloseWindow runs then).
  virtual tresult OpenWindow(void* parent) = 0;
  // Closes what OpenWindow made, also a part of it; harmless when nothing is open.
  virtual void CloseWindow() = 0;
  virtual bool IsWindowOpen() const = 0;
  // Closes the window and tells the frame; the platform view's destructor calls it.
  void Detach();
  // One editor has one drawing surface and one set of dirty marks: it shows in one view at a time.
  // False while another view holds it.
  static bool ClaimEditor(const IGraphics& graphics);
  static void ReleaseEditor(const IGraphics& graphics);

  IGraphics& mGraphics;

private:
  FIDString mPlatformType;
};
