# The VST3 SDK, built as a static library from the folder in the cache variable VST3_SDK_ROOT
# (Steinberg's SDK on a Mac: cmake -DVST3_SDK_ROOT=/path/to/vst3sdk); by default the copy in
# Debian's juce-modules-source-data.
find_path(VST3_SDK_ROOT
  NAMES pluginterfaces/base/funknown.h
  PATHS /usr/share/juce/modules/juce_audio_processors/format_types/VST3_SDK
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
  DOC "The VST3 SDK's folder, holding pluginterfaces/, base/ and public.sdk/")
if(NOT VST3_SDK_ROOT OR NOT EXISTS "${VST3_SDK_ROOT}/pluginterfaces/base/funknown.h")
  message(FATAL_ERROR "VST3 SDK not found (VST3_SDK_ROOT is '${VST3_SDK_ROOT}'): point the cache variable "
                      "VST3_SDK_ROOT at the SDK's folder (cmake -DVST3_SDK_ROOT=/path/to/vst3sdk), or on Debian "
                      "install juce-modules-source-data")
endif()
message(STATUS "VST3 SDK: ${VST3_SDK_ROOT}")

# The subset that a plug-in (and our test host) needs; the Debian package ships no
# factory, module entry or single-component effect, so those live in framework/vst3.
set(VST3_SDK_SOURCES
  pluginterfaces/base/coreiids.cpp
  pluginterfaces/base/funknown.cpp
  pluginterfaces/base/ustring.cpp
  base/source/baseiids.cpp
  base/source/fbuffer.cpp
  base/source/fobject.cpp
  base/source/fdebug.cpp
  base/source/fstring.cpp
  base/source/fstreamer.cpp
  base/source/updatehandler.cpp
  base/thread/source/flock.cpp
  public.sdk/source/common/pluginview.cpp
  public.sdk/source/vst/vstinitiids.cpp
  public.sdk/source/vst/vstcomponentbase.cpp
  public.sdk/source/vst/vsteditcontroller.cpp
  public.sdk/source/vst/vstbus.cpp
  public.sdk/source/vst/vstparameters.cpp)
list(TRANSFORM VST3_SDK_SOURCES PREPEND "${VST3_SDK_ROOT}/")
# The subset has no definitions of the editor view ids that the view helper refers to.
list(APPEND VST3_SDK_SOURCES "${CMAKE_SOURCE_DIR}/framework/vst3/Vst3ViewIids.cpp")

add_library(vst3sdk STATIC ${VST3_SDK_SOURCES})
# The SDK is not ours to fix: no warnings from it, and its headers count as system headers.
target_compile_options(vst3sdk PRIVATE -w)
target_include_directories(vst3sdk SYSTEM PUBLIC "${VST3_SDK_ROOT}")
target_compile_definitions(vst3sdk PUBLIC RELEASE=1)
find_package(Threads REQUIRED)
target_link_libraries(vst3sdk PUBLIC Threads::Threads)
