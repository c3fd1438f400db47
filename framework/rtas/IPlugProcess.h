#pragma once
// The framework's process base: keeps the plug-in code (the id of the settings chunk) and the
// module handle, and owns the plug-in object for the life of the process.
#include <cstdint>
#include <memory>

#include "CEffectProcess.h"
#include "IPlugRTAS.h"

// Defined by the plug-in: its one creation function, for the process to call.
IPlugRTAS* MakeRtasPlug();

class IPlugProcess : public virtual CEffectProcess
{
public:
  IPlugRTAS* GetPlug() const { return mPlug.get(); }
  int32_t PlugInCode() const { return mPlugInCode; }
  void* ModuleHandle() const { return mModuleHandle; }

protected:
  // Creates the plug-in; an exception from its creation goes on to the caller.
  explicit IPlugProcess(int32_t plugInCode);
  ~IPlugProcess() override;

private:
  int32_t mPlugInCode;
  void* mModuleHandle;
  std::unique_ptr<IPlugRTAS> mPlug;
};
