#pragma once
// The editor object a host holds: AAX_IEffectGUI joins the host-facing interface to the
// reference-counted base, and AAX_CEffectGUI keeps the controller and the instance's effect
// parameters from Initialize and turns the host's calls into the hooks a plug-in's editor fills.
#include "AAX_CEffectParameters.h"
#include "AAX_IACFEffectGUI.h"

// The host-facing interface comes first: a create callback's pointer is the interface's too.
class AAX_IEffectGUI : public AAX_IACFEffectGUI, public CACFUnknown
{
public:
  ACF_FORWARD_UNKNOWN_TO_BASE()
  ACFRESULT InternalQueryInterface(const acfIID& iid, void** ppOut) override;

protected:
  IACFUnknown* UnknownFace() override { return static_cast<AAX_IACFEffectGUI*>(this); }
};

class AAX_CEffectGUI : public AAX_IEffectGUI
{
public:
  AAX_CEffectGUI();
  ~AAX_CEffectGUI() override;

  AAX_Result Initialize(IACFUnknown* controller) override;
  AAX_Result Uninitialize() override;
  AAX_Result SetViewContainer(int32_t viewType, void* nativeView) override;
  AAX_Result GetViewSize(AAX_Point* size) override;
  AAX_Result ParameterUpdated(AAX_CParamID id) override;
  AAX_Result TimerWakeup() override { return AAX_SUCCESS; }

protected:
  // After Initialize has found the instance's effect parameters.
  virtual void CreateViewContents() {}
  // A native view has been given (ViewType, NativeView) or is being taken away.
  virtual AAX_Result CreateViewContainer() { return AAX_ERROR_INVALID_VIEW_TYPE; }
  virtual void DeleteViewContainer() {}
  virtual AAX_Point ViewSize() const { return AAX_Point(); }

  // The instance's effect parameters when they are this module's, else null.
  AAX_IEffectParameters* GetEffectParameters() const { return mEffectParameters; }
  int32_t ViewType() const { return mViewType; }
  void* NativeView() const { return mNativeView; }

private:
  void DropViewContainer();

  ACFPtr<IACFUnknown> mController;
  ACFPtr<AAX_IACFEffectParameters> mEffectParametersInterface;
  AAX_IEffectParameters* mEffectParameters = nullptr;
  int32_t mViewType = AAX_eViewContainer_Type_NULL;
  void* mNativeView = nullptr;
};
