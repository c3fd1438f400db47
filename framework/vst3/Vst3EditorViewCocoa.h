#pragma once
// The editor's view for macOS hosts: the editor's NSView (IGraphicsCocoa) added to the host's
// NSView on attached and taken out on removed, redrawn by its own timer in the host's run loop.
#include <memory>

#include "Vst3EditorView.h"

class EditorViewCocoa;

class Vst3EditorViewCocoa : public Vst3EditorView
{
public:
  Vst3EditorViewCocoa(IPlugVST3& plug, IGraphics& graphics);
  ~Vst3EditorViewCocoa() override;

protected:
  tresult OpenWindow(void* parent) override;
  void CloseWindow() override;
  bool IsWindowOpen() const override { return mView != nullptr; }

private:
  std::unique_ptr<EditorViewCocoa> mView;
  bool mOwnsEditor = false;
};
