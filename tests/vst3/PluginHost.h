#pragma once
// Loads the module as a DAW does (dlopen and ModuleEntry, or LoadLibrary and InitDll on Windows,
// then GetPluginFactory) and drives plug-in instances through the VST3 interfaces only.
#include <string>
#include <vector>

#include "HostObjects.h"
#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

namespace TestHost
{
// The module's entry and exit exports on this platform.
#if defined(_WIN32)
constexpr const char* kModuleEntryExport = "InitDll";
constexpr const char* kModuleExitExport = "ExitDll";
#else
constexpr const char* kModuleEntryExport = "ModuleEntry";
constexpr const char* kModuleExitExport = "ModuleExit";
#endif

class PluginModule
{
public:
  // callEntry false: a host that never calls the module's entry export (InitDll, ModuleEntry).
  explicit PluginModule(const std::string& bundlePath, bool callEntry = true);
  ~PluginModule();
  PluginModule(const PluginModule&) = delete;
  PluginModule& operator=(const PluginModule&) = delete;

  bool Loaded() const { return mFactory != nullptr; }
  const std::string& Error() const { return mError; }
  // The module's factory, one reference held by this object.
  IPluginFactory* Factory() const { return mFactory; }
  // A fresh request to the module's export; the caller owns the returned reference.
  IPluginFactory* RequestFactory() const;
  void* Symbol(const char* name) const;
  // The loader's handle of the module (an HMODULE on Windows).
  void* Handle() const { return mHandle; }
  // Drops the reference this object holds (the module stays loaded).
  void ReleaseFactory();

private:
  void* mHandle = nullptr;
  IPluginFactory* mFactory = nullptr;
  std::string mError;
  bool mCallsEntry = true;
};

// The module shared by every test of this executable; its entry export is called unless
// KALVIX_VST3_SKIP_MODULE_ENTRY is set in the environment.
PluginModule& SharedModule();
// The class id of the module's single class.
void PluginClassId(TUID cid);

// One created and initialised plug-in instance.
class Instance
{
public:
  explicit Instance(FUnknown* hostContext = nullptr, IPluginFactory* factory = nullptr);
  ~Instance();
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  bool Ok() const { return component && processor && controller && initResult == kResultOk; }

  IComponent* component = nullptr;
  IAudioProcessor* processor = nullptr;
  IEditController* controller = nullptr;
  tresult initResult = kResultFalse;
  bool terminated = false;

  // setupProcessing + setActive(true) + setProcessing(true).
  tresult Prepare(double sampleRate, int32 maxBlock, int32 sampleSize = kSample32);
  void Unprepare();
  void Terminate();

  ParamValue Get(ParamID id) { return controller->getParamNormalized(id); }
  // Plain value of a parameter from the controller's own conversion.
  ParamValue Plain(ParamID id) { return controller->normalizedParamToPlain(id, Get(id)); }
  std::vector<unsigned char> SaveState();
  // bytesPerRead > 0: the stream hands out at most that many bytes per read.
  tresult LoadState(const std::vector<unsigned char>& bytes, int32 bytesPerRead = 0);
};

// Audio for one process call: bus buffers the host owns.
template <class T> struct Block
{
  int32 nFrames = 0;
  std::vector<std::vector<T>> mainIn, sideIn, out;

  Block(int32 frames, int mainChans, int sideChans, int outChans)
    : nFrames(frames),
      mainIn(static_cast<size_t>(mainChans), std::vector<T>(static_cast<size_t>(frames))),
      sideIn(static_cast<size_t>(sideChans), std::vector<T>(static_cast<size_t>(frames))),
      out(static_cast<size_t>(outChans), std::vector<T>(static_cast<size_t>(frames)))
  {
  }
};

// Runs one process call over the block; null changes for none.
template <class T>
tresult ProcessBlock(IAudioProcessor* processor, Block<T>& block, IParameterChanges* changes = nullptr,
                     uint64 outputSilenceFlags = 0, uint64* silenceFlagsAfter = nullptr);

// Runs a process call with no audio at all (numSamples 0, no buses).
tresult Flush(IAudioProcessor* processor, IParameterChanges* changes, int32 sampleSize = kSample32);

// The bundle under test: $KALVIX_VST3_MODULE, else the one this build makes.
std::string BundlePath();
} // namespace TestHost
