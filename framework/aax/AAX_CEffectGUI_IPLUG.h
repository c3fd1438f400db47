#pragma once
// The framework's AAX editor: shows the plug-in's editor in the native view the host gives, through
// the window of the platform that the module installs, and drives its paints from the host's idle
// timer. Without an installed window the editor has no view to show in.
#include <memory>

#include "AAX_CEffectGUI.h"

class IGraphics;
class IPlugAAX;

// The editor in a native view: the platform's window, closed when destroyed.
class IAAXEditorWindow
{
public:
  virtual ~IAAXEditorWindow() = default;
  // One step of the editor's timer: handles what waits and paints what changed.
  virtual void Tick() = 0;
};

class AAX_CEffectGUI_IPLUG : public AAX_CEffectGUI
{
public:
  // Opens the editor in a native view of the given type; null when it cannot.
  using WindowFactory = std::unique_ptr<IAAXEditorWindow> (*)(IGraphics& graphics, int32_t viewType, void* nativeView);
  static void SetWindowFactory(WindowFactory factory);

  AAX_CEffectGUI_IPLUG();
  ~AAX_CEffectGUI_IPLUG() override;

  AAX_Result TimerWakeup() override;

  IPlugAAX* GetPlug() const { return mPlug; }

protected:
  void CreateViewContents() override;
  AAX_Result CreateViewContainer() override;
  void DeleteViewContainer() override;
  AAX_Point ViewSize() const override;

private:
  IPlugAAX* mPlug = nullptr;
  std::unique_ptr<IAAXEditorWindow> mWindow;
};
