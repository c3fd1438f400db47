# What every Windows module of the project shares when cross-built with mingw-w64 (see
# cmake/toolchains/): a static run time, libpng built from Debian's libpng1.6 source package with
# zlib from libz-mingw-w64-dev, the editor images as resources, and kalvix_add_windows_module.
enable_language(RC)

if(NOT KALVIX_MINGW_TRIPLE OR NOT KALVIX_WINDOWS_ARCH)
  message(FATAL_ERROR "Configure Windows builds with a toolchain file from cmake/toolchains/")
endif()

# Windows 7 and later; windows.h without the rarely used APIs (include those headers where
# needed), and leaving std::min and std::max alone; M_PI as elsewhere.
add_compile_definitions(_WIN32_WINNT=0x0601 WIN32_LEAN_AND_MEAN NOMINMAX _USE_MATH_DEFINES)

# The modules import system DLLs only: no libstdc++, libgcc or winpthread DLL beside them.
add_link_options(-static -static-libgcc -static-libstdc++)

# Deliverables of this architecture land in dist/win-x64 or dist/win-x86.
set(KALVIX_WINDOWS_DIST_DIR "${KALVIX_DIST_DIR}/win-${KALVIX_WINDOWS_ARCH}" CACHE INTERNAL "")

# zlib: the static library of libz-mingw-w64-dev (its import library would need zlib1.dll).
set(KALVIX_MINGW_ROOT "/usr/${KALVIX_MINGW_TRIPLE}")
if(NOT EXISTS "${KALVIX_MINGW_ROOT}/lib/libz.a")
  message(FATAL_ERROR "${KALVIX_MINGW_ROOT}/lib/libz.a not found: install libz-mingw-w64-dev")
endif()
add_library(kalvix_zlib STATIC IMPORTED GLOBAL)
set_target_properties(kalvix_zlib PROPERTIES IMPORTED_LOCATION "${KALVIX_MINGW_ROOT}/lib/libz.a")

# libpng: the source of Debian's libpng1.6 package, fetched once into the deps folder (the
# set-up adds the deb-src entry that apt-get source needs).
set(KALVIX_DEPS_DIR "${CMAKE_SOURCE_DIR}/build/deps" CACHE PATH "Where third-party sources are fetched")
function(kalvix_find_libpng_source outVar)
  file(GLOB found LIST_DIRECTORIES true "${KALVIX_DEPS_DIR}/libpng1.6-*/png.h")
  list(SORT found)
  list(POP_BACK found last)
  if(last)
    get_filename_component(dir "${last}" DIRECTORY)
    set(${outVar} "${dir}" PARENT_SCOPE)
  else()
    set(${outVar} "" PARENT_SCOPE)
  endif()
endfunction()

file(MAKE_DIRECTORY "${KALVIX_DEPS_DIR}")
# Both Windows trees may be configured at once: one fetch at a time.
file(LOCK "${KALVIX_DEPS_DIR}/.fetch.lock")
kalvix_find_libpng_source(KALVIX_LIBPNG_SOURCE_DIR)
if(NOT KALVIX_LIBPNG_SOURCE_DIR)
  message(STATUS "Fetching Debian's libpng1.6 source package into ${KALVIX_DEPS_DIR}")
  execute_process(COMMAND apt-get source libpng1.6
    WORKING_DIRECTORY "${KALVIX_DEPS_DIR}"
    RESULT_VARIABLE fetchResult
    OUTPUT_QUIET)
  kalvix_find_libpng_source(KALVIX_LIBPNG_SOURCE_DIR)
endif()
file(LOCK "${KALVIX_DEPS_DIR}/.fetch.lock" RELEASE)
if(NOT KALVIX_LIBPNG_SOURCE_DIR)
  message(FATAL_ERROR "libpng1.6 source package not found in ${KALVIX_DEPS_DIR}: apt-get source needs a "
                      "deb-src entry and dpkg-dev (bash scripts/setup.sh adds both)")
endif()
message(STATUS "libpng source: ${KALVIX_LIBPNG_SOURCE_DIR}")

set(KALVIX_LIBPNG_SOURCES png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c
                          pngrutil.c pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c)
list(TRANSFORM KALVIX_LIBPNG_SOURCES PREPEND "${KALVIX_LIBPNG_SOURCE_DIR}/")
add_library(kalvix_libpng STATIC ${KALVIX_LIBPNG_SOURCES})
# The library's default configuration, as its own build would generate it.
configure_file("${KALVIX_LIBPNG_SOURCE_DIR}/scripts/pnglibconf.h.prebuilt"
               "${CMAKE_BINARY_DIR}/deps/libpng/pnglibconf.h" COPYONLY)
target_include_directories(kalvix_libpng SYSTEM PUBLIC
  "${KALVIX_LIBPNG_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/deps/libpng")
target_compile_options(kalvix_libpng PRIVATE -w)
target_link_libraries(kalvix_libpng PUBLIC kalvix_zlib)

# The seven editor images as resources of type "PNG", ids 100 to 106, US English.
set(KALVIX_EDITOR_IMAGES_RC "${CMAKE_SOURCE_DIR}/resources/EditorImages.rc" CACHE INTERNAL "")

# kalvix_add_windows_module(<target> OUTPUT_NAME <name> SUFFIX <.ext> OUTPUT_DIRECTORY <dir>
#                           DEF <exports.def> SOURCES <source>...)
# A DLL that carries the editor images and exports exactly the names of its .def file, undecorated
# on x86 too.
function(kalvix_add_windows_module target)
  cmake_parse_arguments(ARG "" "OUTPUT_NAME;SUFFIX;OUTPUT_DIRECTORY;DEF" "SOURCES" ${ARGN})
  add_library(${target} MODULE ${ARG_SOURCES} "${ARG_DEF}" "${KALVIX_EDITOR_IMAGES_RC}")
  file(GLOB images CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/resources/img/*.png")
  set_property(SOURCE "${KALVIX_EDITOR_IMAGES_RC}" APPEND PROPERTY OBJECT_DEPENDS ${images})
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/resources")
  target_link_options(${target} PRIVATE -Wl,--kill-at -Wl,--enable-stdcall-fixup)
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME "${ARG_OUTPUT_NAME}"
    SUFFIX "${ARG_SUFFIX}"
    LIBRARY_OUTPUT_DIRECTORY "${ARG_OUTPUT_DIRECTORY}"
    LINK_DEPENDS "${ARG_DEF}")
endfunction()
