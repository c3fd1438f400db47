#include "Vst3EditorView.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "EditorWindowX11.h"
#include "IGraphics.h"
#include "IPlugVST3.h"

using namespace Steinberg;

namespace
{
// One editor has one drawing surface and one set of dirty marks: it shows in one window at a time.
std::mutex gOpenEditorsMutex;
std::vector<const IGraphics*> gOpenEditors;

bool ClaimEditor(const IGraphics* graphics)
{
  std::lock_guard<std::mutex> lock(gOpenEditorsMutex);
  for (const IGraphics* open : gOpenEditors)
    if (open == graphics) return false;
  gOpenEditors.push_back(graphics);
  return true;
}

void ReleaseEditor(const IGraphics* graphics)
{
  std::lock_guard<std::mutex> lock(gOpenEditorsMutex);
  for (auto it = gOpenEditors.begin(); it != gOpenEditors.end(); ++it)
    if (*it == graphics)
    {
      gOpenEditors.erase(it);
      return;
    }
}

ViewRect EditorRect(const IGraphics& graphics)
{
  return ViewRect(0, 0, graphics.Width(), graphics.Height());
}

IPlugView* MakeEditorView(IPlugVST3& plug)
{
  IGraphics* graphics = plug.GetGUI();
  return graphics ? new Vst3EditorView(plug, *graphics) : nullptr;
}

// This module provides the editor's window to every plug-in in it.
[[maybe_unused]] const bool kEditorViewInstalled = (IPlugVST3::SetEditorViewFactory(&MakeEditorView), true);
} // namespace

Vst3EditorView::Vst3EditorView(IPlugVST3& plug, IGraphics& graphics)
  : EditorView(&plug), mGraphics(graphics)
{
  rect = EditorRect(graphics);
}

Vst3EditorView::~Vst3EditorView()
{
  Detach();
}

tresult PLUGIN_API Vst3EditorView::isPlatformTypeSupported(FIDString type)
{
  return type && std::strcmp(type, kPlatformTypeX11EmbedWindowID) == 0 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API Vst3EditorView::attached(void* parent, FIDString type)
{
  if (!parent || isPlatformTypeSupported(type) != kResultTrue || mWindow) return kResultFalse;
  try
  {
    const tresult result = Attach(parent);
    if (result != kResultTrue) Detach();
    return result;
  }
  catch (...)
  {
    Detach();
    return kResultFalse;
  }
}

tresult Vst3EditorView::Attach(void* parent)
{
  // Without the host's run loop nothing would ever paint the window or hear the mouse.
  if (!plugFrame || plugFrame->queryInterface(Linux::IRunLoop::iid, reinterpret_cast<void**>(&mRunLoop)) !=
                      kResultTrue ||
      !mRunLoop)
  {
    mRunLoop = nullptr;
    return kResultFalse;
  }
  if (!ClaimEditor(&mGraphics)) return kResultFalse;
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

  systemWindow = parent;
  attachedToParent();
  return kResultTrue;
}

void Vst3EditorView::Detach()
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
  if (mOwnsEditor) ReleaseEditor(&mGraphics);
  mOwnsEditor = false;
  if (systemWindow)
  {
    systemWindow = nullptr;
    removedFromParent();
  }
}

tresult PLUGIN_API Vst3EditorView::removed()
{
  try
  {
    Detach();
  }
  catch (...)
  {
  }
  return kResultOk;
}

tresult PLUGIN_API Vst3EditorView::getSize(ViewRect* size)
{
  if (!size) return kInvalidArgument;
  *size = EditorRect(mGraphics);
  return kResultTrue;
}

tresult PLUGIN_API Vst3EditorView::onSize(ViewRect* newSize)
{
  if (!newSize) return kInvalidArgument;
  // The editor's size is fixed; the host's position is kept for getRect.
  rect = ViewRect(newSize->left, newSize->top, newSize->left + mGraphics.Width(), newSize->top + mGraphics.Height());
  return newSize->getWidth() == mGraphics.Width() && newSize->getHeight() == mGraphics.Height() ? kResultTrue
                                                                                                 : kResultFalse;
}

tresult PLUGIN_API Vst3EditorView::checkSizeConstraint(ViewRect* size)
{
  if (!size) return kInvalidArgument;
  size->right = size->left + mGraphics.Width();
  size->bottom = size->top + mGraphics.Height();
  return kResultTrue;
}

void PLUGIN_API Vst3EditorView::onFDIsSet(Linux::FileDescriptor /*fd*/)
{
  try
  {
    if (mWindow) mWindow->HandleEvents();
  }
  catch (...)
  {
  }
}

void PLUGIN_API Vst3EditorView::onTimer()
{
  try
  {
    if (mWindow) mWindow->Tick();
  }
  catch (...)
  {
  }
}
