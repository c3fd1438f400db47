#pragma once
// A small plug-in for driving controls on their own, recording what the host is told.
#include <string>
#include <vector>

#include "IBitmap.h"
#include "IGraphics.h"
#include "IPlugBase.h"

struct HostEvent
{
  char kind; // 'B' begin, 'I' inform, 'E' end
  int paramIdx;
  double value;
};

class TestPlug : public IPlugBase
{
public:
  enum { kDouble = 0, kEnum = 1, kBool = 2, kNumTestParams = 3 };

  static IPlugConfig Config()
  {
    return IPlugConfig{kNumTestParams, "2-2", 1, "Test", "", "Test", 0x010000, 1, 2, 0, false, false, false, 0};
  }

  TestPlug() : IPlugBase(Config())
  {
    GetParam(kDouble)->InitDouble("Time", 500., 10., 3000., 1., "ms");
    GetParam(kEnum)->InitEnum("Mode", 0, 3);
    GetParam(kEnum)->SetDisplayText(0, "Ignore");
    GetParam(kEnum)->SetDisplayText(1, "Read");
    GetParam(kEnum)->SetDisplayText(2, "Write");
    GetParam(kBool)->InitBool("Link", false);
  }

  void BeginInformHostOfParamChange(int paramIdx) override { events.push_back({'B', paramIdx, 0.}); }
  void InformHostOfParamChange(int paramIdx, double value) override { events.push_back({'I', paramIdx, value}); }
  void EndInformHostOfParamChange(int paramIdx) override { events.push_back({'E', paramIdx, 0.}); }

  int CountInforms(int paramIdx) const
  {
    int n = 0;
    for (const HostEvent& e : events)
      if (e.kind == 'I' && e.paramIdx == paramIdx) ++n;
    return n;
  }
  std::string Kinds() const
  {
    std::string s;
    for (const HostEvent& e : events) s += e.kind;
    return s;
  }

  std::vector<HostEvent> events;
};

// A bitmap of nFrames stacked frames, frame k (from 1) filled with colours[k - 1].
inline LICE_MemBitmap SolidFrames(int w, int frameH, const std::vector<LICE_pixel>& colours)
{
  LICE_MemBitmap bm(w, frameH * static_cast<int>(colours.size()));
  for (size_t k = 0; k < colours.size(); ++k)
    LICE_FillRect(&bm, 0, static_cast<int>(k) * frameH, w, frameH, colours[k], 1.f, LICE_BLIT_MODE_COPY);
  return bm;
}

inline int R(LICE_pixel p) { return LICE_GETR(p); }
inline int G(LICE_pixel p) { return LICE_GETG(p); }
inline int B(LICE_pixel p) { return LICE_GETB(p); }
