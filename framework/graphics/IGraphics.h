#pragma once
// The editor: owns the controls in attach order (the background first), takes values from the
// plug-in side for them, routes the mouse, paints the dirty controls into its RGBA surface on a
// 25-fps timer, and runs the value prompt.
#include <string>
#include <vector>

#include "IBitmap.h"
#include "IPlugStructs.h"
#include "lice.h"

class IControl;
class IParam;
class IPlugBase;

// An open value prompt: a menu of the parameter's display texts, or a one-line edit box.
// Without a window system the prompt waits for AnswerPrompt/AnswerPromptItem.
struct IPrompt
{
  IControl* mControl = nullptr;
  int mParamIdx = -1;
  IRECT mRECT;
  bool mIsMenu = false;
  std::vector<std::string> mItems;
  std::vector<int> mItemValues;
  int mCheckedItem = -1;
  std::string mText;
  IText mTextStyle;
};

class IGraphics
{
public:
  static constexpr float kGrayedWeight = 0.25f;

  IGraphics(IPlugBase* plug, int width, int height, int fps = 0);
  virtual ~IGraphics();

  IPlugBase* GetPlug() const { return mPlug; }
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  int FPS() const { return mFPS; }
  int TimerIntervalMs() const { return 1000 / mFPS; }

  // Appends the control (owned from now on) and returns its index.
  int AttachControl(IControl* control);
  int NControls() const { return static_cast<int>(mControls.size()); }
  IControl* GetControl(int idx) const
  {
    return (idx >= 0 && idx < NControls()) ? mControls[static_cast<size_t>(idx)] : nullptr;
  }

  // Images: decoded once per module (see IBitmap.h).
  IBitmap LoadIBitmap(int resourceId, const char* path, int nStates = 1, bool framesAreHorizontal = false);
  // Puts a bitmap control showing the image from (0, 0) at the head of the control list.
  void AttachBackground(int resourceId, const char* path);

  // From the plug-in side, without a lock; neither the plug-in nor the host is told.
  virtual void SetControlFromPlug(int controlIdx, double normalizedValue);
  virtual void SetParameterFromPlug(int paramIdx, double value, bool normalized);
  virtual void SetAllControlsDirty();
  virtual void GrayOutControl(int controlIdx, bool gray);
  virtual void GrayOutParamControls(int paramIdx, bool gray);

  // Creates the drawing surfaces of the editor's size.
  virtual void PrepDraw();

  // Drawing, for the controls' Draw. A greyed control is drawn at a quarter of its weight.
  bool DrawBitmap(const IBitmap& bitmap, const IRECT& dest, int frame, const IChannelBlend* blend = nullptr);
  // Single line, vertically centred, aligned as the style says. With measure, nothing is drawn and
  // the rectangle becomes the text's box instead.
  bool DrawIText(const IText& text, const char* str, IRECT* rect, bool measure = false);
  bool DrawLine(const IColor& color, float x1, float y1, float x2, float y2, const IChannelBlend* blend = nullptr,
                bool antiAlias = false);
  bool FillIRect(const IColor& color, const IRECT& rect, const IChannelBlend* blend = nullptr);
  LICE_MemBitmap* GetDrawBitmap() { return &mDrawBitmap; }

  // Painting. IsDirty collects (and clears) the dirty marks into one area; Draw repaints the
  // controls that meet the area, clipped to it, in index order.
  bool IsDirty(IRECT* area);
  void Draw(const IRECT& area);
  void DrawAll();
  // One step of the editor's timer while its window is open: paints the dirty area, if any.
  bool OnTimer();

  // Mouse, in editor pixels. A press goes to the topmost control that is neither hidden nor
  // greyed; a press on a parameter's control is bracketed by the host's begin and end of an edit.
  void OnMouseDown(int x, int y, const IMouseMod& mod);
  void OnMouseUp(int x, int y, const IMouseMod& mod);
  void OnMouseDrag(int x, int y, const IMouseMod& mod);
  void OnMouseDblClick(int x, int y, const IMouseMod& mod);
  void OnMouseWheel(int x, int y, const IMouseMod& mod, int steps);
  int GetMouseControlIdx(int x, int y) const;

  // The value prompt for a control's parameter over a rectangle; nothing without a parameter.
  virtual void PromptUserInput(IControl* control, IParam* param, IRECT* rect);
  bool HasPendingPrompt() const { return mPromptOpen; }
  const IPrompt& GetPendingPrompt() const { return mPrompt; }
  // Where a window puts the pending edit box: the prompt's rectangle, made large enough to type
  // in and kept inside the editor.
  IRECT PromptEditRect() const;
  // Commit a typed text (edit box) or a picked item (menu); false when nothing was committed.
  bool AnswerPrompt(const char* text);
  bool AnswerPromptItem(int item);
  void CancelPrompt() { mPromptOpen = false; }

protected:
  // The platform's decoding of an image on its first load in this module (LoadIBitmap keeps it
  // for every later request of the id). The offscreen editor has no images of its own.
  virtual bool OSLoadBitmap(int resourceId, const char* path, LICE_MemBitmap* out);

  // A right press on a parameter's control asks the host for its menu of that parameter; the
  // press never reaches the control. Without a host menu nothing is shown.
  virtual void PopupHostContextMenu(int paramIdx, int x, int y);

  IPlugBase* mPlug;
  int mWidth;
  int mHeight;
  int mFPS;
  std::vector<IControl*> mControls;

private:
  int BlendMode(const IChannelBlend* blend) const;
  float BlendWeight(const IChannelBlend* blend) const;
  void CommitPromptValue(double plainValue);

  LICE_MemBitmap mDrawBitmap;
  LICE_Rect mClip{};
  float mDrawWeight = 1.f;
  int mMouseCapture = -1;
  bool mCaptureInformsHost = false;
  int mMouseX = 0;
  int mMouseY = 0;
  bool mPromptOpen = false;
  IPrompt mPrompt;
};

// The editor of this platform for a plug-in (an offscreen editor where no window system is used).
IGraphics* MakeGraphics(IPlugBase* plug, int width, int height, int fps = 0);
