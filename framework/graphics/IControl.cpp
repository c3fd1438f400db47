#include "IControl.h"

#include "IPlugBase.h"

IControl::IControl(IPlugBase* plug, const IRECT& rect, int paramIdx, const IChannelBlend& blend)
  : mPlug(plug), mRECT(rect), mTargetRECT(rect), mParamIdx(paramIdx), mBlend(blend)
{
}

IControl::~IControl() = default;

void IControl::OnMouseDown(int x, int y, const IMouseMod& mod) { (void)x; (void)y; (void)mod; }
void IControl::OnMouseUp(int x, int y, const IMouseMod& mod) { (void)x; (void)y; (void)mod; }
void IControl::OnMouseDrag(int x, int y, int dX, int dY, const IMouseMod& mod) { (void)x; (void)y; (void)dX; (void)dY; (void)mod; }
void IControl::OnMouseDblClick(int x, int y, const IMouseMod& mod)
{
  (void)x;
  (void)y;
  (void)mod;
  const double defaultValue = GetDefaultValue();
  if (defaultValue < 0.) return;
  SetValue(defaultValue);
  SetDirty(true);
}
void IControl::OnMouseWheel(int x, int y, const IMouseMod& mod, int steps) { (void)x; (void)y; (void)mod; (void)steps; }

bool IControl::Draw(IGraphics* graphics)
{
  (void)graphics;
  return true;
}

void IControl::SetValueFromPlug(double value)
{
  if (GetDefaultValue() < 0.) mDefaultValue.store(value, std::memory_order_release);
  if (GetValue() != value)
  {
    SetValue(value);
    SetDirty(false);
    SetRedrawOnceMore();
  }
}

bool IControl::IsHit(int x, int y) const
{
  return !mTargetRECT.Empty() && mTargetRECT.Contains(x, y);
}

void IControl::SetDirty(bool pushParamToPlug)
{
  // Only an out-of-range value is written back, so that marking from another thread does not
  // overwrite an edit in progress.
  double value = GetValue();
  if (value < mClampLo || value > mClampHi)
  {
    value = value < mClampLo ? mClampLo : mClampHi;
    SetValue(value);
  }
  mDirty.store(true, std::memory_order_release);
  if (pushParamToPlug && mPlug && mParamIdx >= 0) mPlug->SetParameterFromGUI(mParamIdx, value);
}

bool IControl::TakeDirtyForPaint()
{
  const bool dirty = mDirty.exchange(false, std::memory_order_acq_rel);
  if (TakeRedrawOnceMore())
  {
    mDirty.store(true, std::memory_order_release);
    return true;
  }
  return dirty;
}

IParam* IControl::GetParam() const
{
  return mPlug ? mPlug->GetParam(mParamIdx) : nullptr;
}

void IControl::GrayOut(bool gray)
{
  mGrayed.store(gray, std::memory_order_release);
  SetDirty(false);
}

void IControl::Hide(bool hide)
{
  mHide = hide;
  SetDirty(false);
}
