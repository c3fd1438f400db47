#pragma once
// Stand-in for the SDK's custom view: a plug-in's own editor window, which the host makes by
// the name its group registered, binds to one process and opens inside a window of its own.
// Every call runs inside the module and throws nothing.
#include <cstdint>

#include "CUnknown.h"
#include "RtasTypes.h"

class CEffectProcess;

class RtasCustomView : public CUnknown
{
public:
  // The process whose plug-in the view shows; an error when it has no editor.
  virtual RtasResult SetProcess(CEffectProcess* process) = 0;
  virtual void GetSize(int32_t* width, int32_t* height) = 0;
  // Opens the view as a child of the host's window; an error when it cannot.
  virtual RtasResult Open(void* parentWindow) = 0;
  virtual void Close() = 0;
};

using RtasCustomViewFactory = RtasCustomView* (*)();
