#pragma once
// What a host calls on an instance's editor: its life (the controller object hands out the
// instance's effect parameters), the native view to show it in, its size, and the idle timer.
#include "AAX.h"

class AAX_IACFEffectGUI : public IACFUnknown
{
public:
  virtual AAX_Result Initialize(IACFUnknown* controller) = 0;
  virtual AAX_Result Uninitialize() = 0;
  // A native view of the given type to show the editor in; AAX_eViewContainer_Type_NULL takes it away.
  virtual AAX_Result SetViewContainer(int32_t viewType, void* nativeView) = 0;
  virtual AAX_Result GetViewSize(AAX_Point* size) = 0;
  virtual AAX_Result ParameterUpdated(AAX_CParamID id) = 0;
  virtual AAX_Result TimerWakeup() = 0;

protected:
  ~AAX_IACFEffectGUI() = default;
};

// An effect's create callback for its editors (selector 1), read as AAX_CreateEffectParametersProc.
using AAX_CreateEffectGUIProc = AAX_IACFEffectGUI* (*)();

constexpr acfIID IID_AAX_IACFEffectGUI = {0x8e58c7cf, 0xb083, 0x44c2, {0xbd, 0x76, 0xf0, 0x30, 0xd2, 0xf9, 0xb1, 0xfa}};
