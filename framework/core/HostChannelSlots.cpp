#include "HostChannelSlots.h"

#include <cstring>

#include "IPlugBase.h"

void HostChannelSlots::Resize(int maxFrames)
{
  if (maxFrames < 1) maxFrames = 1;
  if (maxFrames == mMaxFrames) return;
  std::vector<double> scratch(static_cast<size_t>(maxFrames) * (kInputs + kOutputs), 0.);
  mScratch.swap(scratch);
  mMaxFrames = maxFrames;
}

void HostChannelSlots::Process(IPlugBase& plug, const float* const in[kInputs], float* const out[kOutputs],
                               int nFrames)
{
  if (nFrames <= 0) return;
  if (mMaxFrames <= 0)
  {
    for (int c = 0; c < kOutputs; ++c)
      if (out[c]) std::memset(out[c], 0, sizeof(float) * static_cast<size_t>(nFrames));
    return;
  }
  double* inputs[kInputs];
  double* outputs[kOutputs];
  for (int c = 0; c < kInputs; ++c) inputs[c] = Slot(c);
  for (int c = 0; c < kOutputs; ++c) outputs[c] = Slot(kInputs + c);

  plug.HostBlock().Begin(nFrames);
  for (int offset = 0; offset < nFrames; offset += mMaxFrames)
  {
    const int n = nFrames - offset < mMaxFrames ? nFrames - offset : mMaxFrames;
    for (int c = 0; c < kInputs; ++c)
    {
      if (in[c])
        for (int i = 0; i < n; ++i) inputs[c][i] = static_cast<double>(in[c][offset + i]);
      else
        std::memset(inputs[c], 0, sizeof(double) * static_cast<size_t>(n));
    }
    plug.ProcessAudioBlock(inputs, outputs, n);
    for (int c = 0; c < kOutputs; ++c)
      if (out[c])
        for (int i = 0; i < n; ++i) out[c][offset + i] = static_cast<float>(outputs[c][i]);
  }
}

void HostChannelSlots::PassThrough(const float* const in[kOutputs], float* const out[kOutputs], int nFrames)
{
  if (nFrames <= 0) return;
  const size_t bytes = sizeof(float) * static_cast<size_t>(nFrames);
  for (int c = 0; c < kOutputs; ++c)
  {
    if (!out[c]) continue;
    if (!in[c])
      std::memset(out[c], 0, bytes);
    else if (in[c] != out[c])
      std::memmove(out[c], in[c], bytes);
  }
}
