#pragma once
// The engine's channel slots for hosts that hand over 32-bit channels with one side-chain channel
// (the Pro Tools formats): three inputs (programme left, programme right, the side-chain) and two
// outputs, each a 64-bit buffer of the framework's own. A channel the host does not connect reads
// zeros in every block; an output the host does not take is dropped.
#include <cstddef>
#include <vector>

class IPlugBase;

class HostChannelSlots
{
public:
  static constexpr int kInputs = 3;
  static constexpr int kOutputs = 2;

  // Scratch for up to maxFrames per part; longer blocks run in parts, announced to the plug-in as
  // one block (IPlugBase::HostBlock). Allocates (throws
  // std::bad_alloc): never on the audio thread.
  void Resize(int maxFrames);
  int MaxFrames() const { return mMaxFrames; }

  // One block through the plug-in's ProcessAudioBlock; null channels as said above. The caller
  // holds the plug-in lock. Before Resize the outputs are silenced.
  void Process(IPlugBase& plug, const float* const in[kInputs], float* const out[kOutputs], int nFrames);

  // The programme passed through unprocessed (a bypassed block).
  static void PassThrough(const float* const in[kOutputs], float* const out[kOutputs], int nFrames);

private:
  double* Slot(int idx) { return mScratch.data() + static_cast<size_t>(idx) * static_cast<size_t>(mMaxFrames); }

  std::vector<double> mScratch;
  int mMaxFrames = 0;
};
