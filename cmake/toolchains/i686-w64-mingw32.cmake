# Windows x86 (32-bit) with mingw-w64 (Debian's posix-thread variant).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(KALVIX_MINGW_TRIPLE i686-w64-mingw32)
set(KALVIX_WINDOWS_ARCH x86)

set(CMAKE_C_COMPILER ${KALVIX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KALVIX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KALVIX_MINGW_TRIPLE}-windres)

# The compiler's default is x87 arithmetic, whose extended precision makes results drift from the
# 64-bit builds: use SSE2 doubles. Hosts built with other compilers may call in with the stack
# aligned to 4 bytes only: every function that needs more realigns it on entry.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse -mstackrealign")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse -mstackrealign")

set(CMAKE_FIND_ROOT_PATH /usr/${KALVIX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
