#pragma once
// The fader that shows the gain the engine applies. In "Write" mode, for hosts whose gain the
// engine does not send itself, each paint of the fader sends the current "Gain" to the host.
#include "IFaderControl.h"

class KalvixLevriderIVolume : public IFaderControl
{
public:
  KalvixLevriderIVolume(IPlugBase* plug, int x, int y, int len, int paramIdx, const IBitmap& bitmap,
                        EDirection direction = kVertical, bool onlyHandle = false)
    : IFaderControl(plug, x, y, len, paramIdx, bitmap, direction, onlyHandle)
  {
  }

  bool Draw(IGraphics* graphics) override { return DrawGainFader(graphics); }
  bool DrawGainFader(IGraphics* graphics);
};
