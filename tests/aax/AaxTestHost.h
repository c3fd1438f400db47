#pragma once
// Loads the AAX module as a host does (dlopen or LoadLibrary, then its ACF exports), registers
// it into a recording collection, and drives instances and editors through the host-facing
// interfaces only: a render context built from the component's own field requests.
#include <string>
#include <vector>

#include "AAX_IACFEffectGUI.h"
#include "AAX_IACFEffectParameters.h"
#include "HostObjects.h"

namespace AaxHost
{
using RegisterPluginFunc = ACFRESULT (*)(IACFUnknown*, IACFPluginDefinition**);
using RegisterComponentFunc = ACFRESULT (*)(IACFUnknown*, acfUInt32, IACFComponentDefinition**);
using GetClassFactoryFunc = ACFRESULT (*)(IACFUnknown*, const acfCLSID&, const acfIID&, void**);
using HostCallFunc = ACFRESULT (*)(IACFUnknown*);
using GetSDKVersionFunc = ACFRESULT (*)(acfUInt64*);

// The module file: KALVIX_AAX_MODULE when set, else the one this build made.
std::string ModulePath();

class Module
{
public:
  explicit Module(const std::string& path);
  ~Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  bool Loaded() const { return mHandle && RegisterPlugin; }
  const std::string& Error() const { return mError; }
  void* Symbol(const char* name) const;
  void* Handle() const { return mHandle; }

  RegisterPluginFunc RegisterPlugin = nullptr;
  RegisterComponentFunc RegisterComponent = nullptr;
  GetClassFactoryFunc GetClassFactory = nullptr;
  HostCallFunc CanUnloadNow = nullptr;
  HostCallFunc Startup = nullptr;
  HostCallFunc Shutdown = nullptr;
  GetSDKVersionFunc GetSDKVersion = nullptr;

private:
  void* mHandle = nullptr;
  std::string mError;
};

// The module shared by every test of this executable, loaded once.
Module& SharedModule();

// One registration: the host object with what the module described, and the answer.
struct Registration
{
  Collection* host = nullptr; // one reference held
  ACFRESULT result = ACF_E_UNEXPECTED;
  IACFPluginDefinition* definition = nullptr; // one reference held, when handed out

  Registration() : host(new Collection()) {}
  ~Registration();
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;

  ACFRESULT Run(Module& module);
  // The one effect added, or null.
  EffectDescriptor* Effect() const;
};

// The module's registration with a well-behaved host, made once.
const Registration& SharedRegistration();

// An instance of one component, created through the effect's create callback and initialised.
class Instance
{
public:
  // Component 0 is the mono layout, 1 the stereo one; of the shared registration unless named.
  explicit Instance(int component = 1, double sampleRate = 48000., const EffectDescriptor* effect = nullptr);
  ~Instance();
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  bool Ok() const { return effect && initResult == AAX_SUCCESS; }
  int ProgrammeChannels() const { return programmeChannels; }

  // One block: the programme's channels (as many as the layout has), the side-chain channel
  // (null: none routed) and the outputs. sideChainIndex overrides the index the host passes.
  void Render(const std::vector<std::vector<float>>& programme, const std::vector<float>* sideChain,
              std::vector<std::vector<float>>& out, int nFrames, int sideChainIndex = -1);

  double Get(const char* id);
  AAX_Result Update(const char* id, double normalizedValue);
  std::string Text(const char* id, double normalizedValue);
  // The settings chunk as the host stores it: header and data.
  std::vector<unsigned char> SaveChunk();

  AAX_IACFEffectParameters* effect = nullptr; // one reference held
  Controller* controller = nullptr;           // one reference held
  ComponentDescriptor* component = nullptr;
  AAX_Result initResult = AAX_ERROR_NULL_OBJECT;
  int programmeChannels = 0;
  int outputChannels = 0;

private:
  friend class RenderContext;
  std::vector<unsigned char> mPrivateData;
};

// One instance's render context, built from the component's field requests over buffers the
// caller keeps; Run hands it to the component's render callback (and allocates nothing).
class RenderContext
{
public:
  // inputs: the programme's channels, then the side-chain's when there is one.
  RenderContext(Instance& instance, std::vector<float*> inputs, int32_t sideChainIndex, std::vector<float*> outputs,
                int32_t nFrames);
  void Run();

private:
  Instance& mInstance;
  std::vector<float*> mInputs;
  std::vector<float*> mOutputs;
  int32_t mSideChainIndex;
  int32_t mLength;
  std::vector<void*> mFields;
};

// The editor of an instance, created through the effect's create callback and initialised with
// the instance's controller.
class Editor
{
public:
  explicit Editor(Instance& instance, const EffectDescriptor* effect = nullptr);
  ~Editor();
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  AAX_IACFEffectGUI* gui = nullptr; // one reference held
  AAX_Result initResult = AAX_ERROR_NULL_OBJECT;
};

// The chunk record for a data length: header (filled with a pattern the plug-in must leave
// alone) and data.
std::vector<unsigned char> ChunkRecord(AAX_CTypeID chunkID, int32_t sizeField, int dataBytes);
AAX_SPlugInChunk* AsChunk(std::vector<unsigned char>& record);
} // namespace AaxHost
