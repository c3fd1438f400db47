#include "ITextControls.h"

#include "IGraphics.h"
#include "IParam.h"

ITextControl::ITextControl(IPlugBase* plug, const IRECT& rect, const IText& text, const char* str)
  : IControl(plug, rect), mStr(str ? str : "")
{
  mText = text;
}

void ITextControl::SetTextFromPlug(const char* str)
{
  mStr = str ? str : "";
  SetDirty(false);
}

bool ITextControl::Draw(IGraphics* graphics)
{
  IRECT rect = mRECT;
  return graphics->DrawIText(mText, mStr.c_str(), &rect);
}

ICaptionControl::ICaptionControl(IPlugBase* plug, const IRECT& rect, int paramIdx, const IText& text,
                                 bool showParamLabel)
  : ITextControl(plug, rect, text), mShowParamLabel(showParamLabel)
{
  mParamIdx = paramIdx;
}

std::string ICaptionControl::CaptionText() const
{
  const IParam* param = GetParam();
  if (!param) return std::string();
  char display[IParam::kMaxTextLen * 2] = {};
  param->FormatCurrentDisplay(display, true);
  std::string caption(display);
  if (mShowParamLabel)
  {
    caption += " ";
    caption += param->GetLabel();
  }
  return caption;
}

bool ICaptionControl::Draw(IGraphics* graphics)
{
  mStr = CaptionText();
  return ITextControl::Draw(graphics);
}

void ICaptionControl::OnMouseDown(int x, int y, const IMouseMod& mod)
{
  (void)x;
  (void)y;
  (void)mod;
  if (IGraphics* graphics = GetGUI())
  {
    IRECT rect = mRECT;
    graphics->PromptUserInput(this, GetParam(), &rect);
  }
}
