#pragma once
// The framework's custom view for the RTAS host: shows the editor of one process's plug-in
// inside the host's window, through the window system the module installs.
#include "RtasCustomView.h"

class IGraphics;
class IPlugProcess;

class IPlugDigiView : public RtasCustomView
{
public:
  static constexpr const char* kClassName = "IPlugDigiView";

  // The factory the group registers; null when no memory was obtained.
  static RtasCustomView* Create();

  // Opens an editor as a child of a host window (returns the editor's window, null on failure)
  // and closes it again; installed by a module that links a window system.
  using OpenWindowFn = void* (*)(IGraphics* editor, void* parentWindow);
  using CloseWindowFn = void (*)(IGraphics* editor, void* window);
  static void SetWindowSystem(OpenWindowFn open, CloseWindowFn close);

  RtasResult SetProcess(CEffectProcess* process) override;
  void GetSize(int32_t* width, int32_t* height) override;
  RtasResult Open(void* parentWindow) override;
  void Close() override;

protected:
  ~IPlugDigiView() override;

private:
  IGraphics* Editor() const;

  IPlugProcess* mProcess = nullptr;
  void* mWindow = nullptr;
};
