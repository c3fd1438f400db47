#pragma once
// The framework's plug-in base: parameters, presets and stored state, channel layout,
// identity, host id, the per-instance recursive lock and the editor.
#include <utility>
#include <vector>

#include "ByteChunk.h"
#include "HostBlockParts.h"
#include "IParam.h"
#include "WDL/mutex.h"

class IGraphics;

// What a plug-in tells the framework about itself, in the order the base takes it.
struct IPlugConfig
{
  int nParams;
  const char* channelIOStr;
  int nPresets;
  const char* effectName;
  const char* productName;
  const char* mfrName;
  int vendorVersion;
  int uniqueID;
  int mfrID;
  int latency;
  bool plugDoesMidi;
  bool plugDoesChunks;
  bool plugIsInst;
  int plugScChans;
};

enum EHost
{
  kHostUninit = -1,
  kHostUnknown = 0,
  kHostReaper = 1,
  kHostProTools = 2,
  kHostCubase,
  kHostNuendo,
  kHostSonar,
  kHostSamplitude,
  kHostFL,
  kHostAbletonLive,
  kHostMelodyneStudio,
  kHostVSTScanner,
  kHostAULab,
  kHostGarageBand,
  kHostForte,
  kHostChainer,
  kHostAudition,
  kHostOrion,
  kHostSAWStudio,
  kHostVegas,
  kHostTracktion,
  kHostLogic = 21,
  kHostNTracks,
  kHostArdour,
  kHostBitwig,
};

// The host id for a host application's name; the first word found in the lower-cased name decides.
EHost LookUpHost(const char* hostName);

class IPlugBase
{
public:
  explicit IPlugBase(const IPlugConfig& config);
  virtual ~IPlugBase();

  // The plug-in's own operations, first in the table.
  virtual void ResetProcessing() {}
  virtual void HandleParamChange(int paramIdx, bool source) { (void)paramIdx; (void)source; }
  virtual void ProcessAudioBlock(double** inputs, double** outputs, int nFrames);

  // Towards the host: the start, the value and the end of one automation gesture.
  virtual void BeginInformHostOfParamChange(int paramIdx) = 0;
  virtual void InformHostOfParamChange(int paramIdx, double normalizedValue) = 0;
  virtual void EndInformHostOfParamChange(int paramIdx) = 0;

  // Parameters.
  int NParams() const { return static_cast<int>(mParams.size()); }
  IParam* GetParam(int idx) { return (idx >= 0 && idx < NParams()) ? &mParams[static_cast<size_t>(idx)] : nullptr; }
  const IParam* GetParam(int idx) const
  {
    return (idx >= 0 && idx < NParams()) ? &mParams[static_cast<size_t>(idx)] : nullptr;
  }

  // An edit in the editor: store, tell the host, then run the change handling; under the lock.
  void SetParameterFromGUI(int paramIdx, double normalizedValue);

  // Lock.
  WDL_Mutex* GetMutex() { return &mMutex; }

  // Processing context.
  double GetSampleRate() const { return mSampleRate; }
  int NInChannels() const { return mMaxInputs; }
  int NOutChannels() const { return mMaxOutputs; }
  int NChannelIO() const { return static_cast<int>(mChannelIO.size()); }
  std::pair<int, int> GetChannelIO(int idx) const { return mChannelIO[static_cast<size_t>(idx)]; }
  // A binding that splits a host block announces it here; ProcessAudioBlock asks it. Audio thread,
  // under the lock.
  HostBlockParts& HostBlock() { return mHostBlock; }

  // Identity.
  const char* GetEffectName() const { return mEffectName; }
  const char* GetProductName() const { return mProductName; }
  const char* GetMfrName() const { return mMfrName; }
  int GetEffectVersion() const { return mVersion; }
  int GetUniqueID() const { return mUniqueID; }
  int GetMfrID() const { return mMfrID; }
  int GetLatency() const { return mLatency; }
  bool DoesMIDI() const { return mDoesMidi; }
  bool DoesStateChunks() const { return mDoesChunks; }
  bool IsInst() const { return mIsInst; }
  int NSidechainChannels() const { return mSidechainChannels; }

  // Host.
  void SetHost(const char* hostName);
  int GetHost() const { return mHost; }

  // Editor.
  IGraphics* GetGUI() { return mGraphics; }
  // Takes ownership; pushes every parameter's value into its controls under the lock.
  void AttachGraphics(IGraphics* graphics);
  // Refreshes every parameter's controls from the current values.
  void RedrawParamControls();

  // Stored state.
  bool SerializeParams(ByteChunk* chunk);
  // Applies a whole state from startPos and runs the change handling (source true) for every
  // parameter; returns the position after it, or -1 and changes nothing when the buffer is short.
  int UnserializeParams(const ByteChunk* chunk, int startPos);
  bool CompareState(const double* values, int startIdx) const;

  // Presets.
  int NPresets() const { return static_cast<int>(mPresets.size()); }
  const char* GetPresetName(int idx) const;
  int GetCurrentPresetIdx() const { return mCurrentPresetIdx; }
  void MakeDefaultPreset(const char* name, int nPresets);
  bool RestorePreset(int idx);

  static constexpr int kMaxPresetNameLen = 256;

protected:
  void SetSampleRate(double sampleRate) { mSampleRate = sampleRate; }

private:
  struct IPreset
  {
    bool mInitialized = false;
    char mName[kMaxPresetNameLen] = "empty";
    ByteChunk mChunk;
  };

  void ParseChannelIO(const char* channelIOStr);

  WDL_Mutex mMutex;
  std::vector<IParam> mParams;
  std::vector<IPreset> mPresets;
  int mCurrentPresetIdx = 0;
  std::vector<std::pair<int, int>> mChannelIO;
  int mMaxInputs = 0;
  int mMaxOutputs = 0;

  const char* mEffectName;
  const char* mProductName;
  const char* mMfrName;
  int mVersion;
  int mUniqueID;
  int mMfrID;
  int mLatency;
  bool mDoesMidi;
  bool mDoesChunks;
  bool mIsInst;
  int mSidechainChannels;

  double mSampleRate = 44100.;
  HostBlockParts mHostBlock;
  int mHost = kHostUninit;
  IGraphics* mGraphics = nullptr;
};
