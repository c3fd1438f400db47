#include "IPlugProcess.h"

#include "PlugInMain.h"

IPlugProcess::IPlugProcess(int32_t plugInCode)
  : mPlugInCode(plugInCode), mModuleHandle(RtasModule::Handle()), mPlug(MakeRtasPlug())
{
}

IPlugProcess::~IPlugProcess() = default;
