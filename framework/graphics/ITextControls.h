#pragma once
// Text controls: a fixed text, and a parameter's display text that opens the value prompt.
#include <string>

#include "IControl.h"

class ITextControl : public IControl
{
public:
  ITextControl(IPlugBase* plug, const IRECT& rect, const IText& text, const char* str = "");

  void SetTextFromPlug(const char* str);
  const char* GetTextString() const { return mStr.c_str(); }
  bool Draw(IGraphics* graphics) override;

protected:
  std::string mStr;
};

// Writes the parameter's display text, with a blank and the unit label when showParamLabel.
// A click with either button, or a double click, opens the value prompt.
class ICaptionControl : public ITextControl
{
public:
  ICaptionControl(IPlugBase* plug, const IRECT& rect, int paramIdx, const IText& text, bool showParamLabel = true);

  // The text the next draw writes.
  std::string CaptionText() const;
  bool Draw(IGraphics* graphics) override;
  void OnMouseDown(int x, int y, const IMouseMod& mod) override;
  void OnMouseDblClick(int x, int y, const IMouseMod& mod) override { OnMouseDown(x, y, mod); }

private:
  bool mShowParamLabel;
};
