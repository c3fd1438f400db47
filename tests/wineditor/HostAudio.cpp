#include "HostAudio.h"

#include <chrono>
#include <cmath>

namespace TestHost
{
namespace
{
constexpr double kSampleRate = 44100.;
constexpr int32 kBlockFrames = 512;
constexpr double kTwoPi = 6.283185307179586;
} // namespace

bool HostAudio::Start(Instance& instance)
{
  if (mRunning.load()) return false;
  if (instance.Prepare(kSampleRate, kBlockFrames) != kResultOk) return false;
  mInstance = &instance;
  mBlocks = 0;
  mFailures = 0;
  mRunning = true;
  mThread = std::thread([this] { Run(); });
  return true;
}

long long HostAudio::Stop()
{
  if (!mRunning.exchange(false)) return mBlocks.load();
  if (mThread.joinable()) mThread.join();
  mInstance->Unprepare();
  mInstance = nullptr;
  return mBlocks.load();
}

void HostAudio::Run()
{
  Block<float> block(kBlockFrames, 2, 2, 2);
  long long frame = 0;
  while (mRunning.load())
  {
    // A programme whose level swells over seconds against a steady side-chain: the gain moves,
    // so the traces and the fader get values all the time.
    for (int32 i = 0; i < kBlockFrames; ++i, ++frame)
    {
      const double t = static_cast<double>(frame) / kSampleRate;
      const double swell = 0.3 + 0.25 * std::sin(kTwoPi * 0.4 * t);
      const float programme = static_cast<float>(swell * std::sin(kTwoPi * 220. * t));
      const float reference = static_cast<float>(0.3 * std::sin(kTwoPi * 330. * t));
      for (auto& channel : block.mainIn) channel[static_cast<size_t>(i)] = programme;
      for (auto& channel : block.sideIn) channel[static_cast<size_t>(i)] = reference;
    }
    if (ProcessBlock(mInstance->processor, block) == kResultOk) ++mBlocks;
    else ++mFailures;
    // Roughly the pace of a sound card, leaving the other core to the user-interface thread.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}
} // namespace TestHost
