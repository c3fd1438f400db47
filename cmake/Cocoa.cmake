# The Cocoa layer is Objective-C++: built against Apple's AppKit on a Mac, and against GNUstep's
# AppKit where gnustep-config is found (the GNUstep test build on Linux, and the Darwin
# configuration's compile check on a machine without Apple's frameworks).
#
# KALVIX_COCOA: whether this configuration builds .mm files; KALVIX_COCOA_GNUSTEP: against GNUstep.
# kalvix_use_cocoa(<target>): the compile flags and libraries of a target with .mm files.
set(KALVIX_COCOA OFF)
set(KALVIX_COCOA_GNUSTEP OFF)
if(NOT WIN32)
  if(NOT CMAKE_HOST_APPLE)
    find_program(KALVIX_GNUSTEP_CONFIG gnustep-config)
  endif()
  # With GNUstep, g++ compiles Objective-C++ where gobjc++ gave it the front end.
  if(KALVIX_GNUSTEP_CONFIG AND NOT CMAKE_OBJCXX_COMPILER AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-prog-name=cc1objplus
                    OUTPUT_VARIABLE frontEnd OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(IS_ABSOLUTE "${frontEnd}" AND EXISTS "${frontEnd}")
      set(CMAKE_OBJCXX_COMPILER "${CMAKE_CXX_COMPILER}")
    endif()
  endif()
  if(CMAKE_HOST_APPLE OR CMAKE_OBJCXX_COMPILER)
    include(CheckLanguage)
    check_language(OBJCXX)
    if(CMAKE_OBJCXX_COMPILER)
      enable_language(OBJCXX)
      set(KALVIX_COCOA ON)
      if(NOT CMAKE_HOST_APPLE)
        set(KALVIX_COCOA_GNUSTEP ON)
      endif()
    endif()
  endif()
endif()
if(APPLE AND NOT KALVIX_COCOA)
  message(STATUS "No Objective-C++ compiler with AppKit: the macOS module is built without its Cocoa view")
endif()

if(KALVIX_COCOA_GNUSTEP)
  # gnustep-config's flags without its dependency files, debugging, optimisation and warnings,
  # which are the build's own.
  execute_process(COMMAND "${KALVIX_GNUSTEP_CONFIG}" --objc-flags
                  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(KALVIX_GNUSTEP_COMPILE_FLAGS)
  foreach(flag ${flags})
    if(flag MATCHES "^-I(/.+)$")
      # GNUstep's headers are the system's: the build's warnings are not for them.
      list(APPEND KALVIX_GNUSTEP_COMPILE_FLAGS "SHELL:-isystem ${CMAKE_MATCH_1}")
    elseif(NOT flag MATCHES "^(-MMD|-MP|-g|-O[0-9s]?|-Wall|-I.*)$")
      list(APPEND KALVIX_GNUSTEP_COMPILE_FLAGS "${flag}")
    endif()
  endforeach()
  # g++ builds the C++ members of Objective-C objects only when asked, and warns about the
  # runtime's anonymous types in every class.
  if(CMAKE_OBJCXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND KALVIX_GNUSTEP_COMPILE_FLAGS -fobjc-call-cxx-cdtors -Wno-subobject-linkage)
  endif()
  execute_process(COMMAND "${KALVIX_GNUSTEP_CONFIG}" --gui-libs OUTPUT_VARIABLE libs OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(libs UNIX_COMMAND "${libs}")
  set(KALVIX_GNUSTEP_LIBRARIES)
  foreach(lib ${libs})
    if(lib MATCHES "^-[lL]")
      list(APPEND KALVIX_GNUSTEP_LIBRARIES "${lib}")
    endif()
  endforeach()
endif()

function(kalvix_use_cocoa target)
  if(KALVIX_COCOA_GNUSTEP)
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:OBJCXX>:${KALVIX_GNUSTEP_COMPILE_FLAGS}>)
    # A Darwin configuration here only compiles against GNUstep; its module would link Apple's.
    if(NOT APPLE)
      target_link_libraries(${target} PUBLIC ${KALVIX_GNUSTEP_LIBRARIES})
    endif()
  endif()
  if(APPLE)
    target_link_libraries(${target} PUBLIC "-framework Cocoa" "-framework CoreFoundation")
  endif()
endfunction()
