#include "EditorGraphics.h"

#include <memory>

IGraphicsMac* CreateEditorGraphics(IPlugBase* plug, int width, int height, int fps)
{
  auto graphics = std::make_unique<IGraphicsMac>(plug, width, height, fps);
  // Before any image loads: the first load of each image asks the bundle with this identifier.
  graphics->SetBundleID(MacBundle::kBundleID);
  return graphics.release();
}
