// What an AAX host learns of the effect when it registers the module: its names, its category,
// one component per channel layout (the last input of each is the side-chain), the two create
// callbacks, the effect identifier, the maker's name and the package version.
#include <cstdio>
#include <cstring>

#include "AAX_CIPlugParameters.h"
#include "AAX_Registration.h"
#include "EffectDescription.h"
#include "PluginIdentity.h"
#include "WDL/wdlstring.h"

namespace EffectDescription
{
const AAX_CTypeID kTypeIDs[2 * kMaxLayouts] = {
  AAX_FourCC('E', 'F', 'N', '1'), AAX_FourCC('E', 'F', 'N', '2'), // native
  AAX_FourCC('E', 'F', 'A', '1'), AAX_FourCC('E', 'F', 'A', '2'), // AudioSuite
};

uint32_t StemFormatOf(int channels)
{
  switch (channels)
  {
    case 1: return AAX_eStemFormat_Mono;
    case 2: return AAX_eStemFormat_Stereo;
    case 3: return AAX_eStemFormat_LCR;
    case 4: return AAX_eStemFormat_Quad;
    case 5: return AAX_eStemFormat_5_0;
    case 6: return AAX_eStemFormat_5_1;
    case 7: return AAX_eStemFormat_6_1;
    case 8: return AAX_eStemFormat_7_1;
    default: return AAX_eStemFormat_None;
  }
}

namespace
{
// Calls use(line) for each line of text: a line ends at "\n" or at the end of the text; an empty
// line ends the walk, and so does a line without "\n" after it (that line still counts).
template <class F> void ForEachLine(const char* text, WDL_String& line, F&& use)
{
  const char* p = text ? text : "";
  while (*p)
  {
    const char* newline = std::strchr(p, '\n');
    const int length = newline ? static_cast<int>(newline - p) : static_cast<int>(std::strlen(p));
    if (length == 0) break;
    line.Set(p, length);
    use(line.Get());
    if (!newline) break;
    p = newline + 1;
  }
}

AAX_Result DescribeLayout(AAX_IEffectDescriptor* effect, int inputs, int outputs, int k)
{
  // The last input of a layout is the side-chain channel, outside the input stem.
  const int programmeInputs = inputs > 1 ? inputs - 1 : 1;
  EffectSetupInfo setup;
  setup.mInputStemFormat = StemFormatOf(programmeInputs);
  setup.mOutputStemFormat = StemFormatOf(outputs);
  setup.mManufacturerID = static_cast<AAX_CTypeID>(PluginIdentity::kMfrID);
  setup.mProductID = static_cast<AAX_CTypeID>(PluginIdentity::kUniqueID);
  setup.mPluginID = kTypeIDs[k];
  setup.mAudioSuiteID = kTypeIDs[kMaxLayouts + k];
  setup.mCanBypass = true;
  setup.mNeedsInputMIDI = false;
  setup.mInputMIDINodeName = kInputMIDINodeName;
  setup.mInputMIDIChannelMask = 1;
  setup.mNeedsTransport = true;
  setup.mLatency = 0;
  return DescribeComponent(effect, setup);
}
} // namespace

AAX_Result Describe(AAX_ICollection* collection, const Texts& texts)
{
  if (!collection) return AAX_ERROR_NULL_OBJECT;
  AAX_IEffectDescriptor* effect = collection->NewDescriptor();
  if (!effect) return AAX_ERROR_NULL_OBJECT;

  AAX_Result result = AAX_SUCCESS;
  WDL_String line;
  ForEachLine(texts.names, line, [&](const char* name) {
    result |= effect->AddName(name);
    collection->AddPackageName(name);
  });
  result |= effect->AddCategory(kCategory);

  // A token starts the string or follows a blank; one that is not two integers is skipped.
  const char* layouts = texts.channelLayouts ? texts.channelLayouts : "";
  int k = 0;
  for (const char* p = layouts; *p && k < kMaxLayouts; ++p)
  {
    if (p != layouts && p[-1] != ' ') continue;
    int inputs = 0, outputs = 0;
    if (std::sscanf(p, "%d-%d", &inputs, &outputs) != 2) continue;
    result |= DescribeLayout(effect, inputs, outputs, k);
    ++k;
  }

  result |= effect->AddProcPtr(reinterpret_cast<void*>(&CreateEffectParameters),
                               kAAX_ProcPtrID_Create_EffectParameters);
  result |= effect->AddProcPtr(reinterpret_cast<void*>(&CreateEffectGUI), kAAX_ProcPtrID_Create_EffectGUI);

  if (result == AAX_SUCCESS) result = collection->AddEffect(kEffectID, effect);

  ForEachLine(texts.manufacturers, line, [&](const char* name) { collection->SetManufacturerName(name); });
  collection->SetPackageVersion(kPackageVersion);
  return result;
}
} // namespace EffectDescription

AAX_Result DescribeEffect(AAX_ICollection* collection)
{
  return EffectDescription::Describe(collection, EffectDescription::kTexts);
}
