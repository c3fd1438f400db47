#include "RtasHost.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "HostSignals.h"
#include "HostStateChunk.h"
#include "PlugInMain.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace RtasTestHost
{
namespace
{
std::string FromEnvironment(const char* name, const char* fallback)
{
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

template <class F> F Function(const Library& library, const char* name)
{
  return reinterpret_cast<F>(library.Symbol(name));
}

// Calls a function of a library; the fallback when the library or the function is missing.
template <class R, class... Args> R CallOr(const Library& library, const char* name, R fallback, Args... args)
{
  auto function = Function<R (*)(Args...)>(library, name);
  return function ? function(args...) : fallback;
}

#if defined(_WIN32)
void* LoadPlatformLibrary(const std::string& path) { return LoadLibraryA(path.c_str()); }
void UnloadPlatformLibrary(void* handle) { FreeLibrary(static_cast<HMODULE>(handle)); }
void* PlatformSymbol(void* handle, const char* name)
{
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}
constexpr char kSeparator = '\\';
#else
void* LoadPlatformLibrary(const std::string& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }
void UnloadPlatformLibrary(void* handle) { dlclose(handle); }
void* PlatformSymbol(void* handle, const char* name) { return dlsym(handle, name); }
constexpr char kSeparator = '/';
#endif
} // namespace

std::string ModulePath()
{
  return FromEnvironment("KALVIX_RTAS_MODULE", KALVIX_RTAS_MODULE);
}

std::string StandInDirectory()
{
  return FromEnvironment("KALVIX_RTAS_STAND_INS", KALVIX_RTAS_STAND_INS);
}

Library::Library(const std::string& path) : mHandle(path.empty() ? nullptr : LoadPlatformLibrary(path)) {}

Library::~Library()
{
  Unload();
}

void Library::Unload()
{
  if (mHandle) UnloadPlatformLibrary(mHandle);
  mHandle = nullptr;
}

void* Library::Symbol(const char* name) const
{
  return mHandle ? PlatformSymbol(mHandle, name) : nullptr;
}

HostLibraries::HostLibraries(bool withDae)
  : mWithDae(withDae),
    mDae(withDae ? StandInDirectory() + kSeparator + "DAE.DLL" : std::string()),
    mDigiExt(StandInDirectory() + kSeparator + "DigiExt.dll")
{
  if (auto forget = Function<void (*)()>(mDigiExt, "DigiExtStandIn_Forget")) forget();
  if (auto forget = Function<void (*)()>(mDae, "DaeStandIn_Forget")) forget();
}

HostLibraries::~HostLibraries()
{
  if (auto forget = Function<void (*)()>(mDae, "DaeStandIn_Forget")) forget();
}

bool HostLibraries::DaeHasProcs() const
{
  return CallOr<int>(mDae, "DaeStandIn_HasProcs", 0) != 0;
}

int32_t HostLibraries::DaeOpen() const
{
  return CallOr<int32_t>(mDae, "DaeStandIn_Open", -1);
}

int32_t HostLibraries::DaeClose() const
{
  return CallOr<int32_t>(mDae, "DaeStandIn_Close", -1);
}

int HostLibraries::Registered() const
{
  return CallOr<int>(mDigiExt, "DigiExtStandIn_Registered", -1);
}

int HostLibraries::OpenResourceFiles() const
{
  return CallOr<int>(mDigiExt, "DigiExtStandIn_OpenFiles", -1);
}

std::string HostLibraries::LastResourceFile() const
{
  char path[4096];
  return CallOr<int, char*, int>(mDigiExt, "DigiExtStandIn_LastPath", 0, path, static_cast<int>(sizeof path)) ? path : "";
}

#if defined(_WIN32)
// The Windows loader runs the module's entry itself.
class Module::Loader
{
public:
  static void Attach(Library&) {}
  static void Detach(Library&) {}
};
#else
// Natively the host makes the loader's calls of the module's entry: attach after loading (a
// refusal fails the load, after the detach the loader then makes), detach before unloading.
class Module::Loader
{
public:
  using Entry = int (*)(void*, unsigned, void*);
  static void Attach(Library& module)
  {
    auto entry = reinterpret_cast<Entry>(module.Symbol("DllMain"));
    if (!entry) return;
    if (!entry(module.Handle(), 1, nullptr))
    {
      entry(module.Handle(), 0, nullptr);
      module.Unload();
    }
  }
  static void Detach(Library& module)
  {
    if (auto entry = reinterpret_cast<Entry>(module.Symbol("DllMain"))) entry(module.Handle(), 0, nullptr);
  }
};
#endif

Module::Module(const std::string& path) : mLibrary(path)
{
  Loader::Attach(mLibrary);
}

Module::~Module()
{
  if (mLibrary.Loaded()) Loader::Detach(mLibrary);
}

CEffectGroup* Module::Group() const
{
  auto descriptor = Function<const RtasRoutineDescriptor* (*)()>(mLibrary, "_PI_GetRoutineDescriptor");
  const RtasRoutineDescriptor* routines = descriptor ? descriptor() : nullptr;
  return routines && routines->plugInGroup ? routines->plugInGroup() : nullptr;
}

RtasResult Module::Open(int32_t key) const
{
  return CallOr<RtasResult, int32_t>(mLibrary, "WinPlugInOpen", kRtasErrUnexpected, key);
}

RtasResult Module::Close() const
{
  return CallOr<RtasResult>(mLibrary, "WinPlugInClose", kRtasErrUnexpected);
}

RtasResult Module::NewPlugIn() const
{
  return CallOr<RtasResult>(mLibrary, "NewPlugIn", kRtasErrUnexpected);
}

Instance::Instance(CEffectType* type, double sampleRate)
{
  process = type ? type->MakeProcess() : nullptr;
  if (!process) return;
  process->SetHostControls(&host);
  realTime = process->AsRealTimeProcess();
  initResult = process->Initialize(sampleRate);
}

Instance::~Instance()
{
  if (process) process->Release();
}

std::vector<unsigned char> Instance::GetChunk(RtasResult* result)
{
  int32_t id = 0, size = 0;
  RtasResult r = process->GetChunkID(1, &id);
  if (r == kRtasNoError) r = process->GetChunkSize(id, &size);
  std::vector<unsigned char> chunk;
  if (r == kRtasNoError && size >= HostStateChunk::kHeaderSize)
  {
    chunk.assign(static_cast<size_t>(size), 0);
    HostStateChunk::WriteField(chunk.data(), HostStateChunk::kChunkIdOffset, id);
    r = process->GetChunk(id, reinterpret_cast<RtasChunkHeader*>(chunk.data()));
  }
  if (result) *result = r;
  return chunk;
}

RtasResult Instance::SetChunk(std::vector<unsigned char> chunk)
{
  if (chunk.size() < HostStateChunk::kHeaderSize) chunk.resize(HostStateChunk::kHeaderSize);
  const int32_t id = HostStateChunk::ReadField(chunk.data(), HostStateChunk::kChunkIdOffset);
  return process->SetChunk(id, reinterpret_cast<const RtasChunkHeader*>(chunk.data()));
}

std::vector<double> Instance::Values()
{
  const std::vector<unsigned char> chunk = GetChunk();
  std::vector<double> values;
  for (size_t at = HostStateChunk::kDataOffset; at + sizeof(double) <= chunk.size(); at += sizeof(double))
  {
    double value;
    std::memcpy(&value, chunk.data() + at, sizeof value);
    values.push_back(value);
  }
  return values;
}

RtasResult Instance::SetControl(int32_t control, double positionOrNumber)
{
  const RtasControl* c = process->Control(control);
  if (!c) return process->SetControlValue(control, 0);
  const int32_t value = c->IsStepped() ? c->ConvertDiscreteToControl(static_cast<int32_t>(positionOrNumber))
                                       : c->ConvertContinuousToControl(positionOrNumber);
  return process->SetControlValue(control, value);
}

Channels MakeChannels(int nChannels, int nFrames)
{
  return Channels(static_cast<size_t>(nChannels), std::vector<float>(static_cast<size_t>(nFrames), 0.f));
}

void FillSignal(std::vector<float>& channel, int role, int offset, double scale)
{
  for (size_t i = 0; i < channel.size(); ++i)
    channel[i] = static_cast<float>(scale * HostSignals::Sample(role, static_cast<double>(i) + offset));
}

void FillProgramme(Channels& channels, int offset, double scale)
{
  for (size_t c = 0; c < channels.size() && c < 2; ++c)
    FillSignal(channels[c], HostSignals::kProgrammeLeft + static_cast<int>(c), offset, scale);
}

void Render(CEffectProcessRTAS* process, Channels& in, Channels& out, const float* sideChain, int offset, int nFrames)
{
  std::vector<float*> inputs, outputs;
  for (auto& channel : in) inputs.push_back(channel.data() + offset);
  for (auto& channel : out) outputs.push_back(channel.data() + offset);
  process->SetSideChainInput(sideChain ? sideChain + offset : nullptr);
  process->RenderAudio(inputs.data(), outputs.data(), nFrames);
}
} // namespace RtasTestHost
