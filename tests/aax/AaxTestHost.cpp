#include "AaxTestHost.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <cstdlib>
#include <cstring>

namespace AaxHost
{
std::string ModulePath()
{
  const char* chosen = std::getenv("KALVIX_AAX_MODULE");
  return chosen && *chosen ? chosen : KALVIX_AAX_MODULE_FILE;
}

Module::Module(const std::string& path)
{
#if defined(_WIN32)
  std::string file = path;
  for (char& c : file)
    if (c == '/') c = '\\';
  mHandle = reinterpret_cast<void*>(LoadLibraryA(file.c_str()));
  if (!mHandle) mError = "LoadLibrary failed with error " + std::to_string(GetLastError()) + ": " + path;
#else
  mHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!mHandle) mError = dlerror();
#endif
  if (!mHandle) return;
  RegisterPlugin = reinterpret_cast<RegisterPluginFunc>(Symbol("ACFRegisterPlugin"));
  RegisterComponent = reinterpret_cast<RegisterComponentFunc>(Symbol("ACFRegisterComponent"));
  GetClassFactory = reinterpret_cast<GetClassFactoryFunc>(Symbol("ACFGetClassFactory"));
  CanUnloadNow = reinterpret_cast<HostCallFunc>(Symbol("ACFCanUnloadNow"));
  Startup = reinterpret_cast<HostCallFunc>(Symbol("ACFStartup"));
  Shutdown = reinterpret_cast<HostCallFunc>(Symbol("ACFShutdown"));
  GetSDKVersion = reinterpret_cast<GetSDKVersionFunc>(Symbol("ACFGetSDKVersion"));
  if (!RegisterPlugin) mError = "ACFRegisterPlugin is not exported";
}

Module::~Module()
{
  if (!mHandle) return;
#if defined(_WIN32)
  FreeLibrary(reinterpret_cast<HMODULE>(mHandle));
#else
  dlclose(mHandle);
#endif
}

void* Module::Symbol(const char* name) const
{
  if (!mHandle) return nullptr;
#if defined(_WIN32)
  return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(mHandle), name));
#else
  return dlsym(mHandle, name);
#endif
}

Module& SharedModule()
{
  static Module module(ModulePath());
  return module;
}

Registration::~Registration()
{
  if (definition) definition->Release();
  host->Release();
}

ACFRESULT Registration::Run(Module& module)
{
  result = module.RegisterPlugin ? module.RegisterPlugin(host->Unknown(), &definition) : ACF_E_UNEXPECTED;
  return result;
}

EffectDescriptor* Registration::Effect() const
{
  return host->Effects().size() == 1 ? host->Effects()[0].second : nullptr;
}

const Registration& SharedRegistration()
{
  static Registration registration;
  static const bool done = (registration.Run(SharedModule()), true);
  (void)done;
  return registration;
}

Instance::Instance(int componentIdx, double sampleRate, const EffectDescriptor* effectDescriptor)
{
  if (!effectDescriptor) effectDescriptor = SharedRegistration().Effect();
  if (!effectDescriptor || componentIdx < 0 ||
      componentIdx >= static_cast<int>(effectDescriptor->Components().size()))
    return;
  component = effectDescriptor->Components()[static_cast<size_t>(componentIdx)];
  const PropertyMap* properties = component->Properties();
  const auto inStem = static_cast<uint32_t>(properties ? properties->Get(AAX_eProperty_InputStemFormat) : 0);
  const auto outStem = static_cast<uint32_t>(properties ? properties->Get(AAX_eProperty_OutputStemFormat) : 0);
  programmeChannels = AAX_StemChannelCount(inStem);
  outputChannels = AAX_StemChannelCount(outStem);

  auto create = reinterpret_cast<AAX_CreateEffectParametersProc>(
    effectDescriptor->ProcPtr(kAAX_ProcPtrID_Create_EffectParameters));
  AAX_IACFEffectParameters* made = create ? create() : nullptr;
  if (!made) return;
  effect = made;
  controller = new Controller(sampleRate, inStem, outStem);
  controller->effect = effect;
  initResult = effect->Initialize(controller->Unknown());

  // The private data of the render context, filled by the instance.
  for (const FieldRequest& request : component->Fields())
  {
    if (request.kind != "private") continue;
    mPrivateData.assign(static_cast<size_t>(request.size), 0xEE);
    effect->ResetFieldData(request.field, mPrivateData.data(), static_cast<uint32_t>(request.size));
  }
}

Instance::~Instance()
{
  if (effect)
  {
    effect->Uninitialize();
    effect->Release();
  }
  if (controller)
  {
    controller->effect = nullptr;
    controller->Release();
  }
}

void Instance::Render(const std::vector<std::vector<float>>& programme, const std::vector<float>* sideChain,
                      std::vector<std::vector<float>>& out, int nFrames, int sideChainIndex)
{
  std::vector<float*> inputs;
  for (const auto& channel : programme) inputs.push_back(const_cast<float*>(channel.data()));
  int32_t sideChainField = 0;
  if (sideChain)
  {
    sideChainField = static_cast<int32_t>(inputs.size());
    inputs.push_back(const_cast<float*>(sideChain->data()));
  }
  if (sideChainIndex >= 0) sideChainField = sideChainIndex;
  std::vector<float*> outputs;
  for (auto& channel : out) outputs.push_back(channel.data());
  RenderContext(*this, std::move(inputs), sideChainField, std::move(outputs), nFrames).Run();
}

RenderContext::RenderContext(Instance& instance, std::vector<float*> inputs, int32_t sideChainIndex,
                             std::vector<float*> outputs, int32_t nFrames)
  : mInstance(instance),
    mInputs(std::move(inputs)),
    mOutputs(std::move(outputs)),
    mSideChainIndex(sideChainIndex),
    mLength(nFrames)
{
  static float transportNode[16] = {};
  const auto& requests = instance.component->Fields();
  AAX_CFieldIndex last = 0;
  for (const FieldRequest& request : requests) last = request.field > last ? request.field : last;
  mFields.assign(static_cast<size_t>(last) + 1, nullptr);
  for (const FieldRequest& request : requests)
  {
    void*& field = mFields[static_cast<size_t>(request.field)];
    if (request.kind == "audioIn") field = mInputs.data();
    else if (request.kind == "audioOut") field = mOutputs.data();
    else if (request.kind == "bufferLength") field = &mLength;
    else if (request.kind == "sideChain") field = &mSideChainIndex;
    else if (request.kind == "private") field = instance.mPrivateData.data();
    else if (request.kind == "midi") field = transportNode;
  }
}

void RenderContext::Run()
{
  void* const contexts[1] = {mFields.data()};
  mInstance.component->Proc()(contexts, contexts + 1);
}

double Instance::Get(const char* id)
{
  double value = -1.;
  effect->GetParameterNormalizedValue(id, &value);
  return value;
}

AAX_Result Instance::Update(const char* id, double normalizedValue)
{
  return effect->UpdateParameterNormalizedValue(id, normalizedValue, AAX_eUpdateSource_Parameter);
}

std::string Instance::Text(const char* id, double normalizedValue)
{
  char text[64] = {};
  if (effect->GetParameterValueString(id, normalizedValue, text, sizeof text) != AAX_SUCCESS) return "<error>";
  return text;
}

std::vector<unsigned char> Instance::SaveChunk()
{
  AAX_CTypeID id = 0;
  uint32_t size = 0;
  if (effect->GetChunkIDFromIndex(0, &id) != AAX_SUCCESS || effect->GetChunkSize(id, &size) != AAX_SUCCESS) return {};
  std::vector<unsigned char> record = ChunkRecord(id, 0, static_cast<int>(size));
  if (effect->GetChunk(id, AsChunk(record)) != AAX_SUCCESS) return {};
  return record;
}

Editor::Editor(Instance& instance, const EffectDescriptor* effectDescriptor)
{
  if (!effectDescriptor) effectDescriptor = SharedRegistration().Effect();
  auto create =
    reinterpret_cast<AAX_CreateEffectGUIProc>(effectDescriptor ? effectDescriptor->ProcPtr(kAAX_ProcPtrID_Create_EffectGUI) : nullptr);
  AAX_IACFEffectGUI* made = create ? create() : nullptr;
  if (!made) return;
  gui = made;
  initResult = gui->Initialize(instance.controller->Unknown());
}

Editor::~Editor()
{
  if (!gui) return;
  gui->Uninitialize();
  gui->Release();
}

std::vector<unsigned char> ChunkRecord(AAX_CTypeID chunkID, int32_t sizeField, int dataBytes)
{
  std::vector<unsigned char> record(kAAX_PlugInChunkHeaderSize + static_cast<size_t>(dataBytes > 0 ? dataBytes : 0) + 1);
  for (size_t i = 0; i < kAAX_PlugInChunkHeaderSize; ++i) record[i] = static_cast<unsigned char>(0xA0 + i);
  AAX_SPlugInChunk* chunk = AsChunk(record);
  chunk->mSize = sizeField;
  chunk->mChunkID = chunkID;
  return record;
}

AAX_SPlugInChunk* AsChunk(std::vector<unsigned char>& record)
{
  return reinterpret_cast<AAX_SPlugInChunk*>(record.data());
}
} // namespace AaxHost
