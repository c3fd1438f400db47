// The audio thread allocates nothing: processing (blocks above the set-up maximum
// included), parameter changes, bypass, the "Preset" change and silent output, in both sample sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "CountingAllocator.h"
#include "HostObjects.h"
#include "KalvixLevrider.h"

using namespace CountingAllocator;
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
template <class T> struct HostBuffers
{
  explicit HostBuffers(int32 frames) : data(7, std::vector<T>(static_cast<size_t>(frames)))
  {
    for (size_t c = 0; c < data.size(); ++c)
      for (size_t i = 0; i < data[c].size(); ++i) data[c][i] = static_cast<T>(0.3 * std::sin(0.01 * double(i * (c + 1))));
    for (size_t c = 0; c < 7; ++c) ptrs[c] = data[c].data();
  }
  std::vector<std::vector<T>> data;
  T* ptrs[7] = {};
};

template <class T> void Bind(AudioBusBuffers& bus, T** channels, int32 n);
template <> void Bind<float>(AudioBusBuffers& bus, float** channels, int32 n)
{
  bus.numChannels = n;
  bus.channelBuffers32 = channels;
}
template <> void Bind<double>(AudioBusBuffers& bus, double** channels, int32 n)
{
  bus.numChannels = n;
  bus.channelBuffers64 = channels;
}

template <class T> long long AllocationsWhileProcessing(int32 sampleSize)
{
  KalvixLevrider plug;
  auto* component = static_cast<IComponent*>(&plug);
  auto* processor = static_cast<IAudioProcessor*>(&plug);
  TestHost::HostApplication host("REAPER"); // also reports the gain from the audio thread
  TestHost::ComponentHandler handler;
  EXPECT_EQ(component->initialize(&host), kResultOk);
  static_cast<IEditController*>(&plug)->setComponentHandler(&handler);
  component->activateBus(kAudio, kInput, 1, true);
  ProcessSetup setup{kRealtime, sampleSize, 256, 44100.};
  EXPECT_EQ(processor->setupProcessing(setup), kResultOk);
  component->setActive(true);

  constexpr int32 kFrames = 4096; // above the announced maximum
  HostBuffers<T> buffers(kFrames);
  AudioBusBuffers inputs[2] = {}, outputs[1] = {};
  Bind<T>(inputs[0], buffers.ptrs, 2);
  Bind<T>(inputs[1], buffers.ptrs + 2, 2);
  Bind<T>(outputs[0], buffers.ptrs + 4, 2);

  // Every kind of change a block can carry, built before counting.
  std::vector<TestHost::ParameterChanges> changes(6);
  for (ParamID id = 0; id < 20; ++id) changes[0].Add(id, 0.7);
  changes[1].Add(13, 1.); // "Automation": Write
  changes[2].Add(0x62706173, 1.); // bypass on
  changes[3].Add(0x62706173, 0.); // bypass off
  changes[4].Add(0x70727374, 0.2); // preset
  changes[5].Add(13, 1.);

  ProcessData data;
  data.symbolicSampleSize = sampleSize;
  data.numSamples = kFrames;
  data.numInputs = 2;
  data.numOutputs = 1;
  data.inputs = inputs;
  data.outputs = outputs;

  const long long before = gAllocations.load();
  for (int block = 0; block < 24; ++block)
  {
    data.inputParameterChanges = block < 6 ? &changes[static_cast<size_t>(block)] : nullptr;
    data.numSamples = block % 3 == 0 ? 0 : kFrames - block;
    // The last blocks are silent, so their output is scanned to the end for the silence flags.
    if (block == 18)
      for (auto& channel : buffers.data) std::fill(channel.begin(), channel.end(), T(0));
    processor->process(data);
  }
  const long long made = gAllocations.load() - before;
  EXPECT_EQ(outputs[0].silenceFlags, 3u);

  component->setActive(false);
  component->terminate();
  EXPECT_FALSE(handler.Edits().empty()) << "the gain report never reached the host";
  return made;
}
} // namespace

TEST(AudioThreadTest, ProcessingAllocatesNothing32)
{
  EXPECT_EQ(AllocationsWhileProcessing<float>(kSample32), 0);
}

TEST(AudioThreadTest, ProcessingAllocatesNothing64)
{
  EXPECT_EQ(AllocationsWhileProcessing<double>(kSample64), 0);
}
