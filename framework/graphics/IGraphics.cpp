#include "IGraphics.h"

#include "IControl.h"
#include "IPlugBase.h"

IGraphics::IGraphics(IPlugBase* plug, int width, int height, int fps)
  : mPlug(plug), mWidth(width), mHeight(height), mFPS(fps > 0 ? fps : 25)
{
}

IGraphics::~IGraphics()
{
  for (IControl* control : mControls) delete control;
}

int IGraphics::AttachControl(IControl* control)
{
  mControls.push_back(control);
  return NControls() - 1;
}

void IGraphics::SetControlFromPlug(int controlIdx, double normalizedValue)
{
  if (IControl* control = GetControl(controlIdx)) control->SetValueFromPlug(normalizedValue);
}

void IGraphics::SetParameterFromPlug(int paramIdx, double value, bool normalized)
{
  if (!normalized)
  {
    const IParam* param = mPlug ? mPlug->GetParam(paramIdx) : nullptr;
    if (!param) return;
    value = param->ToNormalized(value);
  }
  for (IControl* control : mControls)
    if (control->ParamIdx() == paramIdx) control->SetValueFromPlug(value);
}

void IGraphics::SetAllControlsDirty()
{
  for (IControl* control : mControls) control->SetDirty(false);
}

void IGraphics::GrayOutControl(int controlIdx, bool gray)
{
  if (IControl* control = GetControl(controlIdx)) control->GrayOut(gray);
}

void IGraphics::GrayOutParamControls(int paramIdx, bool gray)
{
  for (IControl* control : mControls)
    if (control->ParamIdx() == paramIdx) control->GrayOut(gray);
}
