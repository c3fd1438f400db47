#include "Vst3EditorViewX11.h"

#include <cstdint>

#include "EditorWindowX11.h"
#include "IGraphics.h"
#include "IPlugVST3.h"

using namespace Steinberg;

namespace
{
IPlugView* MakeEditorView(IPlugVST3& plug)
{
  IGraphics* graphics = plug.GetGUI();
  return graphics ? new Vst3EditorViewX11(plug, *graphics) : nullptr;
}

// This module provides the editor's window to every plug-in in it.
[[maybe_unused]] const bool kEditorViewInstalled = (IPlugVST3::SetEditorViewFactory(&MakeEditorView), true);
} // namespace

Vst3EditorViewX11::Vst3EditorViewX11(IPlugVST3& plug, IGraphics& graphics)
  : Vst3EditorView(plug, graphics, kPlatformTypeX11EmbedWindowID)
{
}

Vst3EditorViewX11::~Vst3EditorViewX11()
{
  Detach();
}

tresult Vst3EditorViewX11::OpenWindow(void* parent)
{
  // Without the host's run loop nothing would ever paint the window or hear the mouse.
  if (!plugFrame || plugFrame->queryInterface(Linux::IRunLoop::iid, reinterpret_cast<void**>(&mRunLoop)) !=
                      kResultTrue ||
      !mRunLoop)
  {
    mRunLoop = nullptr;
    return kResultFalse;
  }
  if (!ClaimEditor(mGraphics)) return kResultFalse;
  mOwnsEditor = true;

  mWindow = std::make_unique<EditorWindowX11>(mGraphics);
  if (!mWindow->Open(static_cast<unsigned long>(reinterpret_cast<uintptr_t>(parent)))) return kResultFalse;

  mEventHandlerRegistered =
    mRunLoop->registerEventHandler(static_cast<Linux::IEventHandler*>(this), mWindow->ConnectionFd()) == kResultTrue;
  if (!mEventHandlerRegistered) return kResultFalse;
  mTimerRegistered = mRunLoop->registerTimer(static_cast<Linux::ITimerHandler*>(this),
                                             static_cast<Linux::TimerInterval>(mGraphics.TimerIntervalMs())) ==
                     kResultTrue;
  if (!mTimerRegistered) return kResultFalse;
  return kResultTrue;
}

void Vst3EditorViewX11::CloseWindow()
{
  if (mRunLoop)
  {
    if (mTimerRegistered) mRunLoop->unregisterTimer(static_cast<Linux::ITimerHandler*>(this));
    if (mEventHandlerRegistered) mRunLoop->unregisterEventHandler(static_cast<Linux::IEventHandler*>(this));
    mRunLoop->release();
  }
  mRunLoop = nullptr;
  mTimerRegistered = mEventHandlerRegistered = false;
  mWindow.reset();
  if (mOwnsEditor) ReleaseEditor(mGraphics);
  mOwnsEditor = false;
}

void PLUGIN_API Vst3EditorViewX11::onFDIsSet(Linux::FileDescriptor /*fd*/)
{
  try
  {
    if (mWindow) mWindow->HandleEvents();
  }
  catch (...)
  {
  }
}

void PLUGIN_API Vst3EditorViewX11::onTimer()
{
  try
  {
    if (mWindow) mWindow->Tick();
  }
  catch (...)
  {
  }
}
