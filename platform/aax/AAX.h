#pragma once
// Stand-in for the basic types of the AAX plug-in interface: result codes, four-character type
// ids, stem formats, component property numbers and the selectors of an effect's create callbacks.
#include <cstdint>

#include "ACFBase.h"

using AAX_Result = int32_t;
using AAX_CTypeID = uint32_t;
using AAX_CBoolean = uint8_t;
using AAX_CParamID = const char*;
using AAX_CFieldIndex = int32_t;
using AAX_CPropertyValue = int32_t;
using AAX_CProcPtrID = int32_t;

constexpr AAX_Result AAX_SUCCESS = 0;
constexpr AAX_Result AAX_ERROR_INVALID_PARAMETER_ID = -20001;
constexpr AAX_Result AAX_ERROR_INVALID_ARGUMENT = -20002;
constexpr AAX_Result AAX_ERROR_NULL_OBJECT = -20004;
constexpr AAX_Result AAX_ERROR_INVALID_CHUNK_INDEX = -20006;
constexpr AAX_Result AAX_ERROR_INVALID_CHUNK_ID = -20007;
constexpr AAX_Result AAX_ERROR_UNIMPLEMENTED = -20010;
constexpr AAX_Result AAX_ERROR_INVALID_VIEW_TYPE = -20012;
constexpr AAX_Result AAX_ERROR_UNKNOWN_EXCEPTION = -20017;

// A four-character code: the first character in the most significant byte.
constexpr AAX_CTypeID AAX_FourCC(char a, char b, char c, char d)
{
  return (static_cast<AAX_CTypeID>(static_cast<unsigned char>(a)) << 24) |
         (static_cast<AAX_CTypeID>(static_cast<unsigned char>(b)) << 16) |
         (static_cast<AAX_CTypeID>(static_cast<unsigned char>(c)) << 8) |
         static_cast<AAX_CTypeID>(static_cast<unsigned char>(d));
}
constexpr AAX_CTypeID AAX_TYPEID_NONE = AAX_FourCC('n', 'o', 'n', 'e');

// Stem formats: the layout in the upper 16 bits, the channel count in the lower 16.
enum AAX_EStemFormat : uint32_t
{
  AAX_eStemFormat_Mono = 0x00000001,
  AAX_eStemFormat_Stereo = 0x00010002,
  AAX_eStemFormat_LCR = 0x00020003,
  AAX_eStemFormat_Quad = 0x00040004,
  AAX_eStemFormat_5_0 = 0x00050005,
  AAX_eStemFormat_5_1 = 0x00060006,
  AAX_eStemFormat_6_1 = 0x00080007,
  AAX_eStemFormat_7_1 = 0x000C0008,
  AAX_eStemFormat_None = 0xFF9C0000, // -100 in the upper half, no channels
};
constexpr int AAX_StemChannelCount(uint32_t stemFormat) { return static_cast<int>(stemFormat & 0xFFFF); }

// The properties a component carries, by number.
enum AAX_EProperty : uint32_t
{
  AAX_eProperty_ManufacturerID = 1,
  AAX_eProperty_ProductID = 2,
  AAX_eProperty_PlugInID_Native = 3,
  AAX_eProperty_PlugInID_AudioSuite = 4,
  AAX_eProperty_InputStemFormat = 10,
  AAX_eProperty_OutputStemFormat = 11,
  AAX_eProperty_CanBypass = 20,
  AAX_eProperty_LatencyContribution = 21,
  AAX_eProperty_ExtraFlag = 30,
};

// Kinds of MIDI node a component may ask for.
enum AAX_EMIDINodeType : int32_t
{
  AAX_eMIDINodeType_LocalInput = 0,
  AAX_eMIDINodeType_LocalOutput = 1,
  AAX_eMIDINodeType_Global = 2,
  AAX_eMIDINodeType_Transport = 3,
};

// Selectors of the two create callbacks of an effect.
enum AAX_EProcPtrSelector : AAX_CProcPtrID
{
  kAAX_ProcPtrID_Create_EffectParameters = 0,
  kAAX_ProcPtrID_Create_EffectGUI = 1,
};

// Who asked for a parameter update.
enum AAX_EUpdateSource : int32_t
{
  AAX_eUpdateSource_Unspecified = 0,
  AAX_eUpdateSource_Parameter = 1,
  AAX_eUpdateSource_Chunk = 2,
  AAX_eUpdateSource_Delay = 3,
};

// Kinds of native view an editor may be put into.
enum AAX_EViewContainer_Type : int32_t
{
  AAX_eViewContainer_Type_NULL = 0,
  AAX_eViewContainer_Type_NSView = 1,
  AAX_eViewContainer_Type_HWND = 2,
  AAX_eViewContainer_Type_X11 = 3,
};

struct AAX_Point
{
  float vert = 0.f;
  float horz = 0.f;
};
