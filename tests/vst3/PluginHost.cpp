#include "PluginHost.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <cstdlib>
#include <cstring>

#include "pluginterfaces/vst/ivstprocesscontext.h"

namespace TestHost
{
namespace
{
#if defined(_WIN32)
using ModuleEntryFunc = bool(PLUGIN_API*)();
using ModuleExitFunc = bool(PLUGIN_API*)();

// The DLL inside the bundle, Contents\<architecture>-win\<bundle's name>, as Windows hosts look
// for it; a path that names a file is loaded as it is (the older single-file form).
std::wstring ModuleFile(const std::string& bundlePath)
{
  std::wstring wide;
  const int n = MultiByteToWideChar(CP_UTF8, 0, bundlePath.c_str(), -1, nullptr, 0);
  if (n > 0)
  {
    wide.resize(static_cast<size_t>(n));
    MultiByteToWideChar(CP_UTF8, 0, bundlePath.c_str(), -1, &wide[0], n);
    wide.resize(static_cast<size_t>(n - 1));
  }
  for (wchar_t& c : wide)
    if (c == L'/') c = L'\\';
  while (!wide.empty() && wide.back() == L'\\') wide.pop_back();
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return wide;
#if defined(_WIN64)
  const wchar_t* const architecture = L"x86_64-win";
#else
  const wchar_t* const architecture = L"x86-win";
#endif
  return wide + L"\\Contents\\" + architecture + L"\\" + wide.substr(wide.find_last_of(L'\\') + 1);
}
#else
using ModuleEntryFunc = bool (*)(void*);
using ModuleExitFunc = bool (*)();

// The shared object inside the bundle.
std::string ModuleFile(const std::string& bundlePath)
{
  const std::string name = bundlePath.substr(bundlePath.find_last_of('/') + 1);
  return bundlePath + "/Contents/x86_64-linux/" + name.substr(0, name.size() - 5) + ".so";
}
#endif
using GetFactoryFunc = IPluginFactory* (PLUGIN_API*)();

template <class I> I* Query(FUnknown* unknown)
{
  void* obj = nullptr;
  if (!unknown || unknown->queryInterface(I::iid, &obj) != kResultOk) return nullptr;
  return static_cast<I*>(obj);
}
} // namespace

std::string BundlePath()
{
  const char* chosen = std::getenv("KALVIX_VST3_MODULE");
  return chosen && *chosen ? chosen : KALVIX_VST3_BUNDLE;
}

PluginModule::PluginModule(const std::string& bundlePath, bool callEntry) : mCallsEntry(callEntry)
{
#if defined(_WIN32)
  mHandle = LoadLibraryW(ModuleFile(bundlePath).c_str());
  if (!mHandle)
  {
    mError = "LoadLibrary failed with error " + std::to_string(GetLastError()) + ": " + bundlePath;
    return;
  }
  auto entry = reinterpret_cast<ModuleEntryFunc>(Symbol(kModuleEntryExport));
  const bool entered = !callEntry || (entry && entry());
#else
  mHandle = dlopen(ModuleFile(bundlePath).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!mHandle)
  {
    mError = dlerror();
    return;
  }
  auto entry = reinterpret_cast<ModuleEntryFunc>(Symbol(kModuleEntryExport));
  const bool entered = !callEntry || (entry && entry(mHandle));
#endif
  if (!entered)
  {
    mError = std::string(kModuleEntryExport) + " failed";
    return;
  }
  mFactory = RequestFactory();
  if (!mFactory) mError = "GetPluginFactory gave nothing";
}

PluginModule::~PluginModule()
{
  if (mFactory) mFactory->release();
  if (mHandle)
  {
    auto exitFunc = reinterpret_cast<ModuleExitFunc>(Symbol(kModuleExitExport));
    if (mCallsEntry && exitFunc) exitFunc();
#if defined(_WIN32)
    FreeLibrary(static_cast<HMODULE>(mHandle));
#else
    dlclose(mHandle);
#endif
  }
}

IPluginFactory* PluginModule::RequestFactory() const
{
  auto get = reinterpret_cast<GetFactoryFunc>(Symbol("GetPluginFactory"));
  return get ? get() : nullptr;
}

void PluginModule::ReleaseFactory()
{
  if (mFactory) mFactory->release();
  mFactory = nullptr;
}

void* PluginModule::Symbol(const char* name) const
{
  if (!mHandle) return nullptr;
#if defined(_WIN32)
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(mHandle), name));
#else
  return dlsym(mHandle, name);
#endif
}

PluginModule& SharedModule()
{
  static PluginModule module(BundlePath(), std::getenv("KALVIX_VST3_SKIP_MODULE_ENTRY") == nullptr);
  return module;
}

void PluginClassId(TUID cid)
{
  PClassInfo info;
  std::memset(cid, 0, sizeof(TUID));
  if (SharedModule().Factory() && SharedModule().Factory()->getClassInfo(0, &info) == kResultOk)
    std::memcpy(cid, info.cid, sizeof(TUID));
}

Instance::Instance(FUnknown* hostContext, IPluginFactory* factory)
{
  if (!factory) factory = SharedModule().Factory();
  if (!factory) return;
  TUID cid;
  PluginClassId(cid);
  void* obj = nullptr;
  if (factory->createInstance(cid, IComponent::iid, &obj) != kResultOk || !obj) return;
  component = static_cast<IComponent*>(obj);
  processor = Query<IAudioProcessor>(component);
  controller = Query<IEditController>(component);
  initResult = component->initialize(hostContext);
}

Instance::~Instance()
{
  if (component && !terminated) component->terminate();
  if (controller) controller->release();
  if (processor) processor->release();
  if (component) component->release();
}

void Instance::Terminate()
{
  if (component && !terminated) component->terminate();
  terminated = true;
}

tresult Instance::Prepare(double sampleRate, int32 maxBlock, int32 sampleSize)
{
  ProcessSetup setup{kRealtime, sampleSize, maxBlock, sampleRate};
  const tresult result = processor->setupProcessing(setup);
  if (result != kResultOk) return result;
  component->setActive(true);
  processor->setProcessing(true);
  return kResultOk;
}

void Instance::Unprepare()
{
  processor->setProcessing(false);
  component->setActive(false);
}

std::vector<unsigned char> Instance::SaveState()
{
  MemoryStream stream;
  if (controller->getState(&stream) != kResultOk) return {};
  return stream.Bytes();
}

tresult Instance::LoadState(const std::vector<unsigned char>& bytes, int32 bytesPerRead)
{
  MemoryStream stream(bytes);
  stream.LimitReads(bytesPerRead);
  return controller->setState(&stream);
}

namespace
{
template <class T> T** ChannelPointers(std::vector<std::vector<T>>& channels, std::vector<T*>& pointers)
{
  pointers.clear();
  for (auto& channel : channels) pointers.push_back(channel.data());
  return pointers.empty() ? nullptr : pointers.data();
}

template <class T> void SetChannels(AudioBusBuffers& bus, T** pointers);
template <> void SetChannels<float>(AudioBusBuffers& bus, float** pointers) { bus.channelBuffers32 = pointers; }
template <> void SetChannels<double>(AudioBusBuffers& bus, double** pointers) { bus.channelBuffers64 = pointers; }
} // namespace

template <class T>
tresult ProcessBlock(IAudioProcessor* processor, Block<T>& block, IParameterChanges* changes,
                     uint64 outputSilenceFlags, uint64* silenceFlagsAfter)
{
  std::vector<T*> mainPtrs, sidePtrs, outPtrs;
  AudioBusBuffers inputs[2] = {};
  AudioBusBuffers outputs[1] = {};
  inputs[0].numChannels = static_cast<int32>(block.mainIn.size());
  SetChannels<T>(inputs[0], ChannelPointers(block.mainIn, mainPtrs));
  inputs[1].numChannels = static_cast<int32>(block.sideIn.size());
  SetChannels<T>(inputs[1], ChannelPointers(block.sideIn, sidePtrs));
  outputs[0].numChannels = static_cast<int32>(block.out.size());
  outputs[0].silenceFlags = outputSilenceFlags;
  SetChannels<T>(outputs[0], ChannelPointers(block.out, outPtrs));

  ProcessData data;
  data.processMode = kRealtime;
  data.symbolicSampleSize = sizeof(T) == 8 ? kSample64 : kSample32;
  data.numSamples = block.nFrames;
  data.numInputs = 2;
  data.numOutputs = 1;
  data.inputs = inputs;
  data.outputs = outputs;
  data.inputParameterChanges = changes;
  const tresult result = processor->process(data);
  if (silenceFlagsAfter) *silenceFlagsAfter = outputs[0].silenceFlags;
  return result;
}

template tresult ProcessBlock<float>(IAudioProcessor*, Block<float>&, IParameterChanges*, uint64, uint64*);
template tresult ProcessBlock<double>(IAudioProcessor*, Block<double>&, IParameterChanges*, uint64, uint64*);

tresult Flush(IAudioProcessor* processor, IParameterChanges* changes, int32 sampleSize)
{
  ProcessData data;
  data.processMode = kRealtime;
  data.symbolicSampleSize = sampleSize;
  data.numSamples = 0;
  data.numInputs = 0;
  data.numOutputs = 0;
  data.inputs = nullptr;
  data.outputs = nullptr;
  data.inputParameterChanges = changes;
  return processor->process(data);
}
} // namespace TestHost
