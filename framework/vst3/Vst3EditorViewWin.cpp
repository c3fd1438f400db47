#include "Vst3EditorViewWin.h"

#include "IGraphicsWin.h"
#include "IPlugVST3.h"

using namespace Steinberg;

namespace
{
IPlugView* MakeEditorView(IPlugVST3& plug)
{
  auto* graphics = dynamic_cast<IGraphicsWin*>(plug.GetGUI());
  return graphics ? new Vst3EditorViewWin(plug, *graphics) : nullptr;
}

// This module provides the editor's window to every plug-in in it.
[[maybe_unused]] const bool kEditorViewInstalled = (IPlugVST3::SetEditorViewFactory(&MakeEditorView), true);
} // namespace

Vst3EditorViewWin::Vst3EditorViewWin(IPlugVST3& plug, IGraphicsWin& graphics)
  : Vst3EditorView(plug, graphics, kPlatformTypeHWND), mGraphicsWin(graphics)
{
}

Vst3EditorViewWin::~Vst3EditorViewWin()
{
  Detach();
}

tresult Vst3EditorViewWin::OpenWindow(void* parent)
{
  // The editor shows in one window at a time: a second view waits until the first is removed.
  if (mGraphicsWin.IsWindowOpen()) return kResultFalse;
  mOwnsWindow = mGraphicsWin.OpenWindow(static_cast<HWND>(parent));
  return mOwnsWindow ? kResultTrue : kResultFalse;
}

void Vst3EditorViewWin::CloseWindow()
{
  if (mOwnsWindow) mGraphicsWin.CloseWindow();
  mOwnsWindow = false;
}
