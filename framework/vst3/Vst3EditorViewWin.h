#pragma once
// The editor's view for Windows hosts: the editor's own window (IGraphicsWin) inside the host's
// window, with the window's own timer; the view only opens and closes it.
#include "Vst3EditorView.h"

class IGraphicsWin;

class Vst3EditorViewWin : public Vst3EditorView
{
public:
  Vst3EditorViewWin(IPlugVST3& plug, IGraphicsWin& graphics);
  ~Vst3EditorViewWin() override;

protected:
  tresult OpenWindow(void* parent) override;
  void CloseWindow() override;
  bool IsWindowOpen() const override { return mOwnsWindow; }

private:
  IGraphicsWin& mGraphicsWin;
  bool mOwnsWindow = false; // the editor's window is this view's (another view may hold it)
};
