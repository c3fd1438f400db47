#include "IGraphics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "IBitmapControls.h"
#include "IControl.h"
#include "IPlugBase.h"
#include "lice_text.h"

namespace
{
constexpr int kMinPromptEditWidth = 56;

LICE_pixel ToPixel(const IColor& c) { return LICE_RGBA(c.R, c.G, c.B, c.A); }

bool Intersects(const IRECT& a, const IRECT& b)
{
  return a.L < b.R && b.L < a.R && a.T < b.B && b.T < a.B;
}

IRECT Union(const IRECT& a, const IRECT& b)
{
  return IRECT(std::min(a.L, b.L), std::min(a.T, b.T), std::max(a.R, b.R), std::max(a.B, b.B));
}
} // namespace

IGraphics* MakeGraphics(IPlugBase* plug, int width, int height, int fps)
{
  return new IGraphics(plug, width, height, fps);
}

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
  control->SetGUI(this);
  try
  {
    mControls.push_back(control);
  }
  catch (...)
  {
    delete control; // owned from the call on
    throw;
  }
  return NControls() - 1;
}

IBitmap IGraphics::LoadIBitmap(int resourceId, const char* path, int nStates, bool framesAreHorizontal)
{
  const LICE_MemBitmap* image = LoadImageResource(
    resourceId, path,
    [](void* editor, int id, const char* name, LICE_MemBitmap* out) {
      return static_cast<IGraphics*>(editor)->OSLoadBitmap(id, name, out);
    },
    this);
  if (!image) return IBitmap(nullptr, 0, 0, nStates, framesAreHorizontal);
  return IBitmap(image, image->getWidth(), image->getHeight(), nStates, framesAreHorizontal);
}

bool IGraphics::OSLoadBitmap(int /*resourceId*/, const char* /*path*/, LICE_MemBitmap* /*out*/)
{
  return false;
}

void IGraphics::AttachBackground(int resourceId, const char* path)
{
  const IBitmap bitmap = LoadIBitmap(resourceId, path, 1);
  IControl* background =
    new IBitmapControl(mPlug, 0, 0, -1, bitmap, IChannelBlend(IChannelBlend::kBlendClobber, 1.f));
  background->SetGUI(this);
  try
  {
    mControls.insert(mControls.begin(), background);
  }
  catch (...)
  {
    delete background;
    throw;
  }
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

void IGraphics::PrepDraw()
{
  mDrawBitmap.resize(mWidth, mHeight);
  LICE_Clear(&mDrawBitmap, LICE_RGBA(0, 0, 0, 255));
  mClip = LICE_Rect{0, 0, mWidth, mHeight};
}

int IGraphics::BlendMode(const IChannelBlend* blend) const
{
  switch (blend ? blend->mMethod : IChannelBlend::kBlendNone)
  {
    case IChannelBlend::kBlendClobber: return LICE_BLIT_MODE_COPY;
    case IChannelBlend::kBlendAdd: return LICE_BLIT_MODE_ADD | LICE_BLIT_USE_ALPHA;
    case IChannelBlend::kBlendColorDodge: return LICE_BLIT_MODE_DODGE | LICE_BLIT_USE_ALPHA;
    default: return LICE_BLIT_MODE_COPY | LICE_BLIT_USE_ALPHA;
  }
}

float IGraphics::BlendWeight(const IChannelBlend* blend) const
{
  return (blend ? blend->mWeight : 1.f) * mDrawWeight;
}

bool IGraphics::DrawBitmap(const IBitmap& bitmap, const IRECT& dest, int frame, const IChannelBlend* blend)
{
  if (!bitmap.mData) return false;
  frame = std::clamp(frame, 1, bitmap.N);
  int srcX = 0, srcY = 0;
  if (bitmap.mFramesAreHorizontal) srcX = (frame - 1) * bitmap.FrameWidth();
  else srcY = (frame - 1) * bitmap.FrameHeight();
  LICE_Blit(&mDrawBitmap, bitmap.mData, dest.L, dest.T, srcX, srcY, std::min(dest.W(), bitmap.FrameWidth()),
            std::min(dest.H(), bitmap.FrameHeight()), BlendWeight(blend), BlendMode(blend), &mClip);
  return true;
}

bool IGraphics::DrawIText(const IText& text, const char* str, IRECT* rect, bool measure)
{
  if (!str || !rect) return false;
  LICE_Font* font = LICE_Font::Find(text.mFont, text.mSize, text.mStyle);
  if (!font) return false;
  int w = 0, h = 0;
  font->Measure(str, &w, &h);
  if (measure)
  {
    rect->B = rect->T + h;
    if (text.mAlign == IText::kAlignCenter)
    {
      rect->L = (rect->L + rect->R) / 2 - w / 2;
      rect->R = rect->L + w;
    }
    else if (text.mAlign == IText::kAlignFar)
      rect->L = rect->R - w;
    else
      rect->R = rect->L + w;
    return true;
  }
  int x = rect->L;
  if (text.mAlign == IText::kAlignCenter) x = rect->L + (rect->W() - w) / 2;
  else if (text.mAlign == IText::kAlignFar) x = rect->R - w;
  const int y = rect->T + (rect->H() - h) / 2;
  font->Draw(&mDrawBitmap, str, x, y, ToPixel(text.mColor), mDrawWeight, LICE_BLIT_MODE_COPY | LICE_BLIT_USE_ALPHA,
             &mClip);
  return true;
}

bool IGraphics::DrawLine(const IColor& color, float x1, float y1, float x2, float y2, const IChannelBlend* blend,
                         bool antiAlias)
{
  LICE_Line(&mDrawBitmap, x1, y1, x2, y2, ToPixel(color), BlendWeight(blend), BlendMode(blend), antiAlias, &mClip);
  return true;
}

bool IGraphics::FillIRect(const IColor& color, const IRECT& rect, const IChannelBlend* blend)
{
  LICE_FillRect(&mDrawBitmap, rect.L, rect.T, rect.W(), rect.H(), ToPixel(color), BlendWeight(blend),
                BlendMode(blend), &mClip);
  return true;
}

bool IGraphics::IsDirty(IRECT* area)
{
  bool dirty = false;
  IRECT all;
  for (IControl* control : mControls)
  {
    if (!control->TakeDirtyForPaint() || control->IsHidden()) continue;
    all = dirty ? Union(all, control->GetRECT()) : control->GetRECT();
    dirty = true;
  }
  if (dirty && area) *area = all;
  return dirty;
}

void IGraphics::Draw(const IRECT& area)
{
  if (mDrawBitmap.getWidth() != mWidth || mDrawBitmap.getHeight() != mHeight) PrepDraw();
  mClip = LICE_Rect{std::max(area.L, 0), std::max(area.T, 0), std::min(area.R, mWidth), std::min(area.B, mHeight)};
  for (IControl* control : mControls)
  {
    if (control->IsHidden() || !Intersects(control->GetRECT(), area)) continue;
    mDrawWeight = control->IsGrayed() ? kGrayedWeight : 1.f;
    control->Draw(this);
  }
  mDrawWeight = 1.f;
  mClip = LICE_Rect{0, 0, mWidth, mHeight};
}

void IGraphics::DrawAll()
{
  for (IControl* control : mControls) control->TakeDirtyForPaint();
  Draw(IRECT(0, 0, mWidth, mHeight));
}

bool IGraphics::OnTimer()
{
  IRECT area;
  if (!IsDirty(&area)) return false;
  Draw(area);
  return true;
}

int IGraphics::GetMouseControlIdx(int x, int y) const
{
  for (int i = NControls() - 1; i >= 0; --i)
  {
    const IControl* control = mControls[static_cast<size_t>(i)];
    if (!control->IsHidden() && !control->IsGrayed() && control->IsHit(x, y)) return i;
  }
  return -1;
}

void IGraphics::PopupHostContextMenu(int paramIdx, int x, int y)
{
  (void)paramIdx;
  (void)x;
  (void)y;
}

void IGraphics::OnMouseDown(int x, int y, const IMouseMod& mod)
{
  mMouseX = x;
  mMouseY = y;
  mMouseCapture = GetMouseControlIdx(x, y);
  mCaptureInformsHost = false;
  IControl* control = GetControl(mMouseCapture);
  if (!control) return;
  const int paramIdx = control->ParamIdx();
  if (paramIdx >= 0 && mod.R)
  {
    mMouseCapture = -1;
    PopupHostContextMenu(paramIdx, x, y);
    return;
  }
  if (paramIdx >= 0 && mPlug)
  {
    mPlug->BeginInformHostOfParamChange(paramIdx);
    mCaptureInformsHost = true;
  }
  control->OnMouseDown(x, y, mod);
}

void IGraphics::OnMouseUp(int x, int y, const IMouseMod& mod)
{
  IControl* control = GetControl(mMouseCapture);
  mMouseCapture = -1;
  if (!control) return;
  control->OnMouseUp(x, y, mod);
  if (mCaptureInformsHost && mPlug) mPlug->EndInformHostOfParamChange(control->ParamIdx());
  mCaptureInformsHost = false;
}

void IGraphics::OnMouseDrag(int x, int y, const IMouseMod& mod)
{
  IControl* control = GetControl(mMouseCapture);
  const int dX = x - mMouseX, dY = y - mMouseY;
  mMouseX = x;
  mMouseY = y;
  if (control && (dX || dY)) control->OnMouseDrag(x, y, dX, dY, mod);
}

void IGraphics::OnMouseDblClick(int x, int y, const IMouseMod& mod)
{
  IControl* control = GetControl(GetMouseControlIdx(x, y));
  if (!control) return;
  if (control->ParamIdx() >= 0 && mod.R)
  {
    PopupHostContextMenu(control->ParamIdx(), x, y);
    return;
  }
  control->OnMouseDblClick(x, y, mod);
}

void IGraphics::OnMouseWheel(int x, int y, const IMouseMod& mod, int steps)
{
  if (IControl* control = GetControl(GetMouseControlIdx(x, y))) control->OnMouseWheel(x, y, mod, steps);
}

void IGraphics::PromptUserInput(IControl* control, IParam* param, IRECT* rect)
{
  if (!control || !param || !rect) return;
  IPrompt prompt;
  prompt.mControl = control;
  prompt.mParamIdx = control->ParamIdx();
  prompt.mRECT = *rect;
  prompt.mTextStyle = control->GetText();
  const int nTexts = param->DisplayTextCount();
  if (nTexts > 0)
  {
    prompt.mIsMenu = true;
    for (int i = 0; i < nTexts; ++i)
    {
      int value = 0;
      prompt.mItems.emplace_back(param->GetDisplayTextAt(i, &value));
      prompt.mItemValues.push_back(value);
      if (value == param->Int()) prompt.mCheckedItem = i;
    }
  }
  else
  {
    char text[64];
    if (param->GetPrecision() > 0) std::snprintf(text, sizeof(text), "%.*f", param->GetPrecision(), param->Value());
    else std::snprintf(text, sizeof(text), "%d", param->Int());
    prompt.mText = text;
  }
  mPrompt = prompt;
  mPromptOpen = true;
}

IRECT IGraphics::PromptEditRect() const
{
  const IRECT& r = mPrompt.mRECT;
  const int width = std::min(std::max(r.W(), kMinPromptEditWidth), mWidth);
  const int height = std::min(std::max(r.H(), mPrompt.mTextStyle.mSize + 6), mHeight);
  const int midX = (r.L + r.R) / 2, midY = (r.T + r.B) / 2;
  const int left = std::max(0, std::min(midX - width / 2, mWidth - width));
  const int top = std::max(0, std::min(midY - height / 2, mHeight - height));
  return IRECT(left, top, left + width, top + height);
}

void IGraphics::CommitPromptValue(double plainValue)
{
  IControl* control = mPrompt.mControl;
  mPromptOpen = false;
  IParam* param = control ? control->GetParam() : nullptr;
  if (!param) return;
  const double normalized = param->ToNormalized(plainValue);
  if (normalized != control->GetValue())
  {
    control->SetValue(normalized);
    control->SetDirty(true);
  }
}

bool IGraphics::AnswerPrompt(const char* text)
{
  if (!mPromptOpen || mPrompt.mIsMenu || !text) return false;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text || !std::isfinite(value))
  {
    mPromptOpen = false;
    return false;
  }
  CommitPromptValue(value);
  return true;
}

bool IGraphics::AnswerPromptItem(int item)
{
  if (!mPromptOpen || !mPrompt.mIsMenu || item < 0 || item >= static_cast<int>(mPrompt.mItemValues.size()))
    return false;
  CommitPromptValue(mPrompt.mItemValues[static_cast<size_t>(item)]);
  return true;
}
