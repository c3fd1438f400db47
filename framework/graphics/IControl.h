#pragma once
// The base of every editor control: rectangle, mouse target, bound parameter,
// normalised value and the dirty, hidden and grey flags.
#include <atomic>

#include "IPlugStructs.h"

class IGraphics;
class IParam;
class IPlugBase;

class IControl
{
public:
  IControl(IPlugBase* plug, const IRECT& rect, int paramIdx = -1, const IChannelBlend& blend = IChannelBlend());
  virtual ~IControl();

  virtual void OnMouseDown(int x, int y, const IMouseMod& mod);
  virtual void OnMouseUp(int x, int y, const IMouseMod& mod);
  virtual void OnMouseDrag(int x, int y, int dX, int dY, const IMouseMod& mod);
  // Returns the value to the default (the first value the plug-in set), sending it to the plug-in.
  virtual void OnMouseDblClick(int x, int y, const IMouseMod& mod);
  virtual void OnMouseWheel(int x, int y, const IMouseMod& mod, int steps);

  virtual bool Draw(IGraphics* graphics);

  // A value from the plug-in side: stored and marked for redraw, neither plug-in nor host told.
  virtual void SetValueFromPlug(double value);
  virtual bool IsHit(int x, int y) const;
  // Marks the control for redraw; with push its value also goes to the plug-in.
  virtual void SetDirty(bool pushParamToPlug = true);
  virtual bool IsDirty() const { return mDirty.load(std::memory_order_acquire); }
  void SetClean() { mDirty.store(false, std::memory_order_release); }
  // For the paint: clears and returns the dirty flag; a redraw-once-more flag is spent here and
  // leaves the control dirty for the paint after this one.
  bool TakeDirtyForPaint();

  void GrayOut(bool gray);
  bool IsGrayed() const { return mGrayed.load(std::memory_order_acquire); }
  void Hide(bool hide);
  bool IsHidden() const { return mHide; }

  int ParamIdx() const { return mParamIdx; }
  double GetValue() const { return mValue.load(std::memory_order_acquire); }
  void SetValue(double value) { mValue.store(value, std::memory_order_release); }
  double GetDefaultValue() const { return mDefaultValue.load(std::memory_order_acquire); }
  const IRECT& GetRECT() const { return mRECT; }
  const IRECT& GetTargetRECT() const { return mTargetRECT; }
  void SetTargetRECT(const IRECT& rect) { mTargetRECT = rect; }
  void SetRedrawOnceMore() { mRedraw.store(true, std::memory_order_release); }
  bool TakeRedrawOnceMore() { return mRedraw.exchange(false, std::memory_order_acq_rel); }
  const IChannelBlend& GetBlend() const { return mBlend; }
  IPlugBase* GetPlug() const { return mPlug; }
  // The parameter this control is bound to, or null.
  IParam* GetParam() const;
  // The editor the control is attached to (set by IGraphics::AttachControl).
  IGraphics* GetGUI() const { return mGraphics; }
  void SetGUI(IGraphics* graphics) { mGraphics = graphics; }
  const IText& GetText() const { return mText; }
  void SetText(const IText& text) { mText = text; }
  void DisablePrompt(bool disable) { mDisablePrompt = disable; }
  bool IsPromptDisabled() const { return mDisablePrompt; }

protected:
  IPlugBase* mPlug;
  IGraphics* mGraphics = nullptr;
  IRECT mRECT;
  IRECT mTargetRECT;
  int mParamIdx;
  IChannelBlend mBlend;
  std::atomic<double> mValue{0.};
  std::atomic<double> mDefaultValue{-1.};
  double mClampLo = 0.;
  double mClampHi = 1.;
  std::atomic<bool> mDirty{true};
  bool mHide = false;
  std::atomic<bool> mGrayed{false};
  std::atomic<bool> mRedraw{false};
  bool mDisablePrompt = true;
  IText mText;
};
