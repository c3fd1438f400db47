#include "AAX_CEffectGUI.h"

#include "AAX_Guard.h"

ACFRESULT AAX_IEffectGUI::InternalQueryInterface(const acfIID& iid, void** ppOut)
{
  if (!ppOut) return ACF_E_POINTER;
  if (iid == IID_AAX_IACFEffectGUI)
  {
    *ppOut = static_cast<AAX_IACFEffectGUI*>(this);
    InternalAddRef();
    return ACF_OK;
  }
  return CACFUnknown::InternalQueryInterface(iid, ppOut);
}

AAX_CEffectGUI::AAX_CEffectGUI() = default;

AAX_CEffectGUI::~AAX_CEffectGUI() = default;

AAX_Result AAX_CEffectGUI::Initialize(IACFUnknown* controller)
{
  return AAX_Guarded([&] {
    if (!controller) return AAX_ERROR_NULL_OBJECT;
    mController = ACFPtr<IACFUnknown>(controller);
    mEffectParametersInterface =
      ACFPtr<AAX_IACFEffectParameters>::Query(controller, IID_AAX_IACFEffectParameters);
    // Only an object of this module can be reached behind its interface.
    mEffectParameters = dynamic_cast<AAX_IEffectParameters*>(mEffectParametersInterface.Get());
    CreateViewContents();
    return AAX_SUCCESS;
  });
}

AAX_Result AAX_CEffectGUI::Uninitialize()
{
  return AAX_Guarded([&] {
    DropViewContainer();
    mEffectParameters = nullptr;
    mEffectParametersInterface.Reset();
    mController.Reset();
    return AAX_SUCCESS;
  });
}

void AAX_CEffectGUI::DropViewContainer()
{
  if (mViewType != AAX_eViewContainer_Type_NULL) DeleteViewContainer();
  mViewType = AAX_eViewContainer_Type_NULL;
  mNativeView = nullptr;
}

AAX_Result AAX_CEffectGUI::SetViewContainer(int32_t viewType, void* nativeView)
{
  return AAX_Guarded([&] {
    DropViewContainer();
    if (viewType == AAX_eViewContainer_Type_NULL || !nativeView) return AAX_SUCCESS;
    mViewType = viewType;
    mNativeView = nativeView;
    const AAX_Result result = CreateViewContainer();
    if (result != AAX_SUCCESS)
    {
      mViewType = AAX_eViewContainer_Type_NULL;
      mNativeView = nullptr;
    }
    return result;
  });
}

AAX_Result AAX_CEffectGUI::GetViewSize(AAX_Point* size)
{
  if (!size) return AAX_ERROR_NULL_OBJECT;
  return AAX_Guarded([&] {
    *size = ViewSize();
    return AAX_SUCCESS;
  });
}

AAX_Result AAX_CEffectGUI::ParameterUpdated(AAX_CParamID /*id*/)
{
  return AAX_SUCCESS;
}
