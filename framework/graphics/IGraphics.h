#pragma once
// The editor: owns the controls in attach order (the background first) and takes
// values from the plug-in side for them.
#include <vector>

#include "IPlugStructs.h"

class IControl;
class IPlugBase;

class IGraphics
{
public:
  IGraphics(IPlugBase* plug, int width, int height, int fps = 0);
  virtual ~IGraphics();

  IPlugBase* GetPlug() const { return mPlug; }
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  int FPS() const { return mFPS; }

  // Appends the control (owned from now on) and returns its index.
  int AttachControl(IControl* control);
  int NControls() const { return static_cast<int>(mControls.size()); }
  IControl* GetControl(int idx) const
  {
    return (idx >= 0 && idx < NControls()) ? mControls[static_cast<size_t>(idx)] : nullptr;
  }

  // From the plug-in side, without a lock; neither the plug-in nor the host is told.
  virtual void SetControlFromPlug(int controlIdx, double normalizedValue);
  virtual void SetParameterFromPlug(int paramIdx, double value, bool normalized);
  virtual void SetAllControlsDirty();
  virtual void GrayOutControl(int controlIdx, bool gray);
  virtual void GrayOutParamControls(int paramIdx, bool gray);

  // Creates the drawing surfaces of the editor's size.
  virtual void PrepDraw() {}

protected:
  IPlugBase* mPlug;
  int mWidth;
  int mHeight;
  int mFPS;
  std::vector<IControl*> mControls;
};
