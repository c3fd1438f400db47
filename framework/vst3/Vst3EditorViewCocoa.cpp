#include "Vst3EditorViewCocoa.h"

#include "EditorViewCocoa.h"
#include "IGraphics.h"
#include "IPlugVST3.h"

using namespace Steinberg;

namespace
{
IPlugView* MakeEditorView(IPlugVST3& plug)
{
  IGraphics* graphics = plug.GetGUI();
  return graphics ? new Vst3EditorViewCocoa(plug, *graphics) : nullptr;
}

// This module provides the editor's view to every plug-in in it.
[[maybe_unused]] const bool kEditorViewInstalled = (IPlugVST3::SetEditorViewFactory(&MakeEditorView), true);
} // namespace

Vst3EditorViewCocoa::Vst3EditorViewCocoa(IPlugVST3& plug, IGraphics& graphics)
  : Vst3EditorView(plug, graphics, kPlatformTypeNSView)
{
}

Vst3EditorViewCocoa::~Vst3EditorViewCocoa()
{
  Detach();
}

tresult Vst3EditorViewCocoa::OpenWindow(void* parent)
{
  if (!ClaimEditor(mGraphics)) return kResultFalse;
  mOwnsEditor = true;
  auto view = std::make_unique<EditorViewCocoa>(mGraphics);
  if (!view->Open(parent)) return kResultFalse;
  mView = std::move(view);
  return kResultTrue;
}

void Vst3EditorViewCocoa::CloseWindow()
{
  mView.reset();
  if (mOwnsEditor) ReleaseEditor(mGraphics);
  mOwnsEditor = false;
}
