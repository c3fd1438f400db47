#pragma once
// A plain, whole-block model of the gain engine, written out step by step: it filters the whole
// reference block at once and writes it back into the reference buffers, then detects sample by
// sample. The plug-in must produce the same numbers without touching the host's buffers.
#include <cmath>
#include <cstring>
#include <vector>

#include "TestAccess.h"

struct EngineModel
{
  EnvelopeFollower main, ref, smooth;
  double gain = 1.;
  double level = 1., gainRange = 0.5, maxGain = 2., minGain = 0.5, gateLevel = 0.1;
  int refSource = 0, peakMode = 0;
  bool reverse = false;
  Dsp::ButterHighPass<1, 2> hp;
  Dsp::ButterLowPass<1, 2> lp;
  std::vector<double> gainHist, levelHist;
  int pos = 0;
  IParam gainParam;
  int reports = 0;

  explicit EngineModel(KalvixLevrider& plug)
  {
    KalvixLevriderTestAccess a(plug);
    main = a.MainEnvelope();
    ref = a.RefEnvelope();
    smooth = a.RatioSmoother();
    gain = a.Gain();
    level = a.Level();
    gainRange = a.GainRange();
    maxGain = a.MaxGain();
    minGain = a.MinGain();
    refSource = a.RefSource();
    peakMode = a.PeakMode();
    reverse = a.Reverse();
    gateLevel = plug.GetParam(kGateLevel)->DbToLinear();
    hp = a.HighPass();
    lp = a.LowPass();
    gainHist.assign(a.GainHistory().mData, a.GainHistory().mData + a.GainHistory().mSize);
    levelHist.assign(a.LevelHistory().mData, a.LevelHistory().mData + a.LevelHistory().mSize);
    pos = a.GainHistory().mPos;
    gainParam = *plug.GetParam(kGain);
  }

  // in: programme left/right and the two side-chain channels (modified in place, as the host's
  // buffers would be); out: programme out.
  void Process(const double* in0, const double* in1, double* sc2, double* sc3, double* out0, double* out1, int n)
  {
    double* refL = sc2;
    double* refR = n == 0 || std::memcmp(in0, in1, sizeof(double) * static_cast<size_t>(n)) == 0 ? sc2 : sc3;
    std::vector<double> scratch(2 * static_cast<size_t>(n), 0.);
    Dsp::Interleave(static_cast<size_t>(n), refL, refR, scratch.data());
    hp.ProcessCascade(static_cast<size_t>(n), scratch.data(), 0);
    lp.ProcessCascade(static_cast<size_t>(n), scratch.data(), 0);
    Dsp::Deinterleave(static_cast<size_t>(n), scratch.data(), refL, refR);
    for (int i = 0; i < n; ++i)
    {
      double m = (in0[i] + in1[i]) * 0.5;
      double r = (refL[i] + refR[i]) * 0.5 * level;
      const double a = std::fabs(m);
      if (a < 0.01) m = r;
      if (refSource == 1)
      {
        r = level * 0.5;
        if (a < gateLevel) m = r;
      }
      main.Step(std::fabs(m + 1e-8));
      ref.Step(std::fabs(r + 1e-8));
      levelHist[static_cast<size_t>(pos)] = ref.value;
      const double ratio = ref.value / main.value;
      if (peakMode != 0)
        gain = ratio;
      else
        gain = smooth.Step(std::fabs(ratio));
      double d = 1. - gain;
      if (refSource == 0) d = d * gainRange;
      gain = 1. - d;
      if (reverse) gain = 1. / gain;
      if (gain > maxGain) gain = maxGain;
      if (gain < minGain) gain = minGain;
      gainHist[static_cast<size_t>(pos)] = gain;
      out0[i] = gain * in0[i];
      out1[i] = gain * in1[i];
      if (++pos >= static_cast<int>(gainHist.size()))
      {
        pos = 0;
        ++reports;
        const double v = levelHist[0];
        if (v > 0.001)
          gainParam.SetFromNormalized(gainParam.ToNormalized(std::log(std::fabs(gainHist[0])) * 8.685889638065037));
      }
    }
  }
};
