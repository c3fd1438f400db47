#pragma once
// Plays the RTAS host: loads the stand-ins for its libraries (DAE.DLL, DigiExt.dll) and the
// module as Pro Tools does, reaches the module's group, and makes and runs instances through
// the SDK's host-side calls only.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CEffectGroup.h"
#include "CEffectProcess.h"

namespace RtasTestHost
{
// A loaded library of this platform; unloads itself.
class Library
{
public:
  Library() = default;
  // Nothing is loaded for an empty path.
  explicit Library(const std::string& path);
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  bool Loaded() const { return mHandle != nullptr; }
  void* Symbol(const char* name) const;
  void* Handle() const { return mHandle; }
  void Unload();

private:
  void* mHandle = nullptr;
};

// The stand-ins for the host's libraries, loaded before any module as in Pro Tools. Without
// DAE the module has to open itself when it is loaded.
class HostLibraries
{
public:
  explicit HostLibraries(bool withDae);
  ~HostLibraries();

  bool Ok() const { return mDigiExt.Loaded() && (!mWithDae || mDae.Loaded()); }
  // DAE.DLL: whether a module handed over its procedures, and running them.
  bool DaeHasProcs() const;
  int32_t DaeOpen() const;
  int32_t DaeClose() const;
  // DigiExt.dll: the resource files registered so far and still open, and the last one's path.
  int Registered() const;
  int OpenResourceFiles() const;
  std::string LastResourceFile() const;

private:
  bool mWithDae;
  Library mDae;
  Library mDigiExt;
};

// The RTAS module, loaded and attached as the loader does; detached and unloaded at the end.
class Module
{
public:
  explicit Module(const std::string& path);
  ~Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  // False when the module refused the load (its entry failed).
  bool Loaded() const { return mLibrary.Loaded(); }
  void* Handle() const { return mLibrary.Handle(); }
  // The module's group, through its routine descriptor; null while it is not open.
  CEffectGroup* Group() const;
  RtasResult Open(int32_t key = 73) const;
  RtasResult Close() const;
  RtasResult NewPlugIn() const;

private:
  class Loader;
  Library mLibrary;
};

// The module under test, and the stand-in libraries' folder.
std::string ModulePath();
std::string StandInDirectory();

// What the host hears from a process about its controls.
class HostControls : public IRtasHostControls
{
public:
  struct Event
  {
    char what; // 'c'hanged, 't'ouched, 'r'eleased
    int32_t control;
    int32_t value;
  };
  void ControlChanged(CEffectProcess*, int32_t control, int32_t value) override { events.push_back({'c', control, value}); }
  void ControlTouched(CEffectProcess*, int32_t control) override { events.push_back({'t', control, 0}); }
  void ControlReleased(CEffectProcess*, int32_t control) override { events.push_back({'r', control, 0}); }
  std::vector<Event> events;
};

// Tests of an open module: the host without DAE, so the module opens itself when loaded.
class OpenModuleTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(host.Ok());
    ASSERT_TRUE(module.Loaded());
    ASSERT_NE(group, nullptr);
  }
  CEffectType* Type(int index) const { return group ? group->EffectType(index) : nullptr; }

  HostLibraries host{false};
  Module module{ModulePath()};
  CEffectGroup* group = module.Group();
};

// One instance made from an effect type and initialised at a sample rate.
class Instance
{
public:
  explicit Instance(CEffectType* type, double sampleRate = 44100.);
  ~Instance();
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  bool Ok() const { return process && realTime && initResult == kRtasNoError; }

  // The settings chunk as the host gets it (header and data).
  std::vector<unsigned char> GetChunk(RtasResult* result = nullptr);
  RtasResult SetChunk(std::vector<unsigned char> chunk);
  // The twenty parameter values, from the settings chunk.
  std::vector<double> Values();
  // Sets a control by a position (stepped controls) or a number (continuous ones).
  RtasResult SetControl(int32_t control, double positionOrNumber);

  CEffectProcess* process = nullptr;
  CEffectProcessRTAS* realTime = nullptr;
  RtasResult initResult = kRtasErrUnexpected;
  HostControls host;
};

// Float channel buffers for one or more blocks.
using Channels = std::vector<std::vector<float>>;
Channels MakeChannels(int nChannels, int nFrames);
// The test signal of a role (HostSignals) in one channel, from the given frame on.
void FillSignal(std::vector<float>& channel, int role, int offset = 0, double scale = 1.);
// The programme's signals in its one or two channels.
void FillProgramme(Channels& channels, int offset = 0, double scale = 1.);
// One render call over the channels (nFrames from offset); side-chain null for none.
void Render(CEffectProcessRTAS* process, Channels& in, Channels& out, const float* sideChain, int offset, int nFrames);
} // namespace RtasTestHost
