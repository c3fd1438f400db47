#pragma once
// The framework's custom view for the RTAS host: shows the editor of one process's plug-in
// inside the host's window.
#include "RtasCustomView.h"

class IGraphics;
class IPlugProcess;

class IPlugDigiView : public RtasCustomView
{
public:
  static constexpr const char* kClassName = "IPlugDigiView";

  // The factory the group registers; null when no memory was obtained.
  static RtasCustomView* Create();

  RtasResult SetProcess(CEffectProcess* process) override;
  void GetSize(int32_t* width, int32_t* height) override;
  // The editor's window inside the host's; an error when the editor is shown elsewhere already,
  // or where the build has no editor window.
  RtasResult Open(void* parentWindow) override;
  void Close() override;

protected:
  ~IPlugDigiView() override;

private:
  IGraphics* Editor() const;
  bool OpenWindow(void* parentWindow);
  void CloseWindow();

  IPlugProcess* mProcess = nullptr;
  bool mOpen = false;
};
