// The editor in a host's HWND on Windows: the framework's own editor window (IGraphicsWin) as a
// child of the host's window. It paints on its own timer; the host's idle calls have nothing to do.
#include <memory>

#include "AAX_CEffectGUI_IPLUG.h"
#include "IGraphicsWin.h"

namespace
{
class AAXEditorWindowWin : public IAAXEditorWindow
{
public:
  explicit AAXEditorWindowWin(IGraphicsWin& graphics) : mGraphics(graphics) {}
  ~AAXEditorWindowWin() override
  {
    if (mOpen) mGraphics.CloseWindow();
  }

  // One window per editor at a time: false while another view shows it.
  bool Open(HWND parent)
  {
    mOpen = mGraphics.OpenWindow(parent);
    return mOpen;
  }
  void Tick() override {}

private:
  IGraphicsWin& mGraphics;
  bool mOpen = false;
};

std::unique_ptr<IAAXEditorWindow> OpenEditorWindow(IGraphics& graphics, int32_t viewType, void* nativeView)
{
  auto* windowsGraphics = dynamic_cast<IGraphicsWin*>(&graphics);
  if (!windowsGraphics || viewType != AAX_eViewContainer_Type_HWND || !nativeView) return nullptr;
  auto window = std::make_unique<AAXEditorWindowWin>(*windowsGraphics);
  if (!window->Open(static_cast<HWND>(nativeView))) return nullptr;
  return window;
}

// This module provides the editor's window to every plug-in in it.
[[maybe_unused]] const bool kEditorWindowInstalled =
  (AAX_CEffectGUI_IPLUG::SetWindowFactory(&OpenEditorWindow), true);
} // namespace
