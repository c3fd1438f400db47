#include "IPlugBase.h"

#include <cassert>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "IGraphics.h"
#include "Trace.h"

namespace
{
struct HostWord
{
  const char* word;
  EHost host;
};

// Checked in this order: a name that holds several words takes the first one found.
const HostWord kHostWords[] = {
  {"cubase", kHostCubase},     {"reaper", kHostReaper},         {"nuendo", kHostNuendo},
  {"cakewalk", kHostSonar},    {"samplitude", kHostSamplitude}, {"fruity", kHostFL},
  {"live", kHostAbletonLive},  {"melodyne", kHostMelodyneStudio}, {"vstmanlib", kHostVSTScanner},
  {"aulab", kHostAULab},       {"garageband", kHostGarageBand}, {"forte", kHostForte},
  {"chainer", kHostChainer},   {"audition", kHostAudition},     {"orion", kHostOrion},
  {"sawstudio", kHostSAWStudio}, {"logic", kHostLogic},         {"protools", kHostProTools},
  {"vegas", kHostVegas},       {"tracktion", kHostTracktion},   {"ntracks", kHostNTracks},
  {"ardour", kHostArdour},     {"bitwig", kHostBitwig},
};
} // namespace

EHost LookUpHost(const char* hostName)
{
  if (!hostName) return kHostUnknown;
  std::string lower(hostName);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const HostWord& entry : kHostWords)
    if (lower.find(entry.word) != std::string::npos) return entry.host;
  return kHostUnknown;
}

IPlugBase::IPlugBase(const IPlugConfig& config)
  : mParams(static_cast<size_t>(config.nParams > 0 ? config.nParams : 0)),
    mPresets(static_cast<size_t>(config.nPresets > 0 ? config.nPresets : 0)),
    mEffectName(config.effectName),
    mProductName(config.productName),
    mMfrName(config.mfrName),
    mVersion(config.vendorVersion),
    mUniqueID(config.uniqueID),
    mMfrID(config.mfrID),
    mLatency(config.latency),
    mDoesMidi(config.plugDoesMidi),
    mDoesChunks(config.plugDoesChunks),
    mIsInst(config.plugIsInst),
    mSidechainChannels(config.plugScChans)
{
  ParseChannelIO(config.channelIOStr);
}

IPlugBase::~IPlugBase()
{
  delete mGraphics;
}

void IPlugBase::ParseChannelIO(const char* channelIOStr)
{
  const char* p = channelIOStr ? channelIOStr : "";
  while (*p)
  {
    int nIn = 0, nOut = 0, used = 0;
    const int nRead = std::sscanf(p, "%d-%d%n", &nIn, &nOut, &used);
    assert(nRead == 2 && "a channel I/O token reads as two integers");
    if (nRead != 2) break;
    mChannelIO.emplace_back(nIn, nOut);
    if (nIn > mMaxInputs) mMaxInputs = nIn;
    if (nOut > mMaxOutputs) mMaxOutputs = nOut;
    p += used;
    while (*p == ' ') ++p;
  }
}

void IPlugBase::ProcessAudioBlock(double** inputs, double** outputs, int nFrames)
{
  const int nChannels = mMaxInputs < mMaxOutputs ? mMaxInputs : mMaxOutputs;
  for (int c = 0; c < nChannels; ++c)
    if (inputs[c] != outputs[c]) std::memcpy(outputs[c], inputs[c], sizeof(double) * static_cast<size_t>(nFrames));
}

void IPlugBase::SetParameterFromGUI(int paramIdx, double normalizedValue)
{
  Trace("IPlugBase::SetParameterFromGUI", paramIdx, normalizedValue);
  IParam* param = GetParam(paramIdx);
  if (!param) return;
  {
    WDL_MutexLock lock(&mMutex);
    param->SetFromNormalized(normalizedValue);
  }
  // The host's edit handler runs outside the lock: the audio thread takes the same lock for every
  // block and must not wait for whatever the host does there.
  InformHostOfParamChange(paramIdx, normalizedValue);
  WDL_MutexLock lock(&mMutex);
  HandleParamChange(paramIdx, false);
}

void IPlugBase::SetHost(const char* hostName)
{
  mHost = LookUpHost(hostName);
}

void IPlugBase::AttachGraphics(IGraphics* graphics)
{
  if (graphics == mGraphics) return;
  std::unique_ptr<IGraphics> owned(graphics); // freed too when preparing it fails
  {
    WDL_MutexLock lock(&mMutex);
    if (owned)
    {
      for (int i = 0; i < NParams(); ++i)
        owned->SetParameterFromPlug(i, mParams[static_cast<size_t>(i)].GetNormalized(), true);
      owned->PrepDraw();
    }
    delete mGraphics;
    mGraphics = owned.release();
  }
}

void IPlugBase::RedrawParamControls()
{
  if (!mGraphics) return;
  for (int i = 0; i < NParams(); ++i)
    mGraphics->SetParameterFromPlug(i, mParams[static_cast<size_t>(i)].GetNormalized(), true);
}

bool IPlugBase::SerializeParams(ByteChunk* chunk)
{
  WDL_MutexLock lock(&mMutex);
  for (const IParam& param : mParams)
  {
    const double value = param.Value();
    if (!chunk->Put(value)) return false;
  }
  return true;
}

int IPlugBase::UnserializeParams(const ByteChunk* chunk, int startPos)
{
  WDL_MutexLock lock(&mMutex);
  // A buffer short of a whole state changes nothing. Checked before any value is applied, and
  // without a copy: a preset change restores from the audio thread.
  const long long end = static_cast<long long>(startPos) + static_cast<long long>(NParams()) * 8;
  if (!chunk || startPos < 0 || end > chunk->Size()) return -1;
  int pos = startPos;
  for (IParam& param : mParams)
  {
    double value = 0.;
    pos = chunk->Get(&value, pos);
    param.SetValue(value);
  }
  for (int i = 0; i < NParams(); ++i) HandleParamChange(i, true);
  return pos;
}

bool IPlugBase::CompareState(const double* values, int startIdx) const
{
  for (int i = 0; i < NParams(); ++i)
  {
    const float current = static_cast<float>(mParams[static_cast<size_t>(i)].Value());
    const float stored = static_cast<float>(values[startIdx + i]);
    if (!(std::fabs(current - stored) < 0.00001f)) return false;
  }
  return true;
}

const char* IPlugBase::GetPresetName(int idx) const
{
  if (idx < 0 || idx >= NPresets()) return "";
  return mPresets[static_cast<size_t>(idx)].mName;
}

void IPlugBase::MakeDefaultPreset(const char* name, int nPresets)
{
  for (int n = 0; n < nPresets; ++n)
  {
    for (IPreset& preset : mPresets)
    {
      if (preset.mInitialized) continue;
      preset.mInitialized = true;
      std::snprintf(preset.mName, kMaxPresetNameLen, "%s", (name && *name) ? name : "Empty");
      preset.mChunk.Clear();
      SerializeParams(&preset.mChunk);
      break;
    }
  }
}

bool IPlugBase::RestorePreset(int idx)
{
  if (idx < 0 || idx >= NPresets()) return false;
  IPreset& preset = mPresets[static_cast<size_t>(idx)];
  if (!preset.mInitialized) return false;
  WDL_MutexLock lock(&mMutex);
  if (UnserializeParams(&preset.mChunk, 0) <= 0) return false;
  mCurrentPresetIdx = idx;
  RedrawParamControls();
  return true;
}
