#pragma once
// The test host's audio thread: processes blocks of a swelling programme and a side-chain without
// pause, as a sound card's thread would, while the user-interface thread does what it likes.
#include <atomic>
#include <thread>

#include "PluginHost.h"

namespace TestHost
{
class HostAudio
{
public:
  ~HostAudio() { Stop(); }

  // Sets up processing and starts the thread; false when the plug-in refuses the set-up.
  bool Start(Instance& instance);
  // Stops the thread and processing; returns the number of blocks processed since Start.
  long long Stop();
  long long Blocks() const { return mBlocks.load(); }
  // Process calls that did not return kResultOk.
  long long Failures() const { return mFailures.load(); }

private:
  void Run();

  Instance* mInstance = nullptr;
  std::thread mThread;
  std::atomic<bool> mRunning{false};
  std::atomic<long long> mBlocks{0};
  std::atomic<long long> mFailures{0};
};
} // namespace TestHost
