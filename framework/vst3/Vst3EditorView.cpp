#include "Vst3EditorView.h"

#include <cstring>
#include <mutex>
#include <vector>

#include "IGraphics.h"
#include "IPlugVST3.h"

using namespace Steinberg;

namespace
{
std::mutex gOpenEditorsMutex;
std::vector<const IGraphics*> gOpenEditors;

ViewRect EditorRect(const IGraphics& graphics)
{
  return ViewRect(0, 0, graphics.Width(), graphics.Height());
}
} // namespace

bool Vst3EditorView::ClaimEditor(const IGraphics& graphics)
{
  std::lock_guard<std::mutex> lock(gOpenEditorsMutex);
  for (const IGraphics* open : gOpenEditors)
    if (open == &graphics) return false;
  gOpenEditors.push_back(&graphics);
  return true;
}

void Vst3EditorView::ReleaseEditor(const IGraphics& graphics)
{
  std::lock_guard<std::mutex> lock(gOpenEditorsMutex);
  for (auto it = gOpenEditors.begin(); it != gOpenEditors.end(); ++it)
    if (*it == &graphics)
    {
      gOpenEditors.erase(it);
      return;
    }
}

Vst3EditorView::Vst3EditorView(IPlugVST3& plug, IGraphics& graphics, FIDString platformType)
  : EditorView(&plug), mGraphics(graphics), mPlatformType(platformType)
{
  rect = EditorRect(graphics);
}

tresult PLUGIN_API Vst3EditorView::isPlatformTypeSupported(FIDString type)
{
  return type && std::strcmp(type, mPlatformType) == 0 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API Vst3EditorView::attached(void* parent, FIDString type)
{
  if (!parent || isPlatformTypeSupported(type) != kResultTrue || IsWindowOpen()) return kResultFalse;
  try
  {
    const tresult result = OpenWindow(parent);
    if (result != kResultTrue)
    {
      CloseWindow();
      return kResultFalse;
    }
    systemWindow = parent;
    attachedToParent();
    return kResultTrue;
  }
  catch (...)
  {
    try
    {
      Detach();
    }
    catch (...)
    {
    }
    return kResultFalse;
  }
}

void Vst3EditorView::Detach()
{
  CloseWindow();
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
