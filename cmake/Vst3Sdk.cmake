# The VST3 SDK from Debian's juce-modules-source-data, built as a static library.
find_path(VST3_SDK_ROOT
  NAMES pluginterfaces/base/funknown.h
  PATHS /usr/share/juce/modules/juce_audio_processors/format_types/VST3_SDK
  NO_DEFAULT_PATH)
if(NOT VST3_SDK_ROOT)
  message(FATAL_ERROR "VST3 SDK not found: install juce-modules-source-data")
endif()
message(STATUS "VST3 SDK: ${VST3_SDK_ROOT}")
