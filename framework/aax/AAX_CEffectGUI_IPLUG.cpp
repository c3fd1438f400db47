#include "AAX_CEffectGUI_IPLUG.h"

#include <atomic>

#include "AAX_Guard.h"
#include "IGraphics.h"
#include "IPlugAAX.h"

namespace
{
std::atomic<AAX_CEffectGUI_IPLUG::WindowFactory> gWindowFactory{nullptr};
} // namespace

void AAX_CEffectGUI_IPLUG::SetWindowFactory(WindowFactory factory)
{
  gWindowFactory = factory;
}

AAX_CEffectGUI_IPLUG::AAX_CEffectGUI_IPLUG() = default;

AAX_CEffectGUI_IPLUG::~AAX_CEffectGUI_IPLUG()
{
  mWindow.reset();
}

void AAX_CEffectGUI_IPLUG::CreateViewContents()
{
  mPlug = dynamic_cast<IPlugAAX*>(GetEffectParameters());
}

AAX_Result AAX_CEffectGUI_IPLUG::CreateViewContainer()
{
  IGraphics* graphics = mPlug ? mPlug->GetGUI() : nullptr;
  const WindowFactory factory = gWindowFactory.load();
  if (!graphics || !factory) return AAX_ERROR_INVALID_VIEW_TYPE;
  mWindow = factory(*graphics, ViewType(), NativeView());
  return mWindow ? AAX_SUCCESS : AAX_ERROR_INVALID_VIEW_TYPE;
}

void AAX_CEffectGUI_IPLUG::DeleteViewContainer()
{
  mWindow.reset();
}

AAX_Point AAX_CEffectGUI_IPLUG::ViewSize() const
{
  AAX_Point size;
  if (IGraphics* graphics = mPlug ? mPlug->GetGUI() : nullptr)
  {
    size.horz = static_cast<float>(graphics->Width());
    size.vert = static_cast<float>(graphics->Height());
  }
  return size;
}

AAX_Result AAX_CEffectGUI_IPLUG::TimerWakeup()
{
  return AAX_Guarded([&] {
    if (mWindow) mWindow->Tick();
    return AAX_SUCCESS;
  });
}
