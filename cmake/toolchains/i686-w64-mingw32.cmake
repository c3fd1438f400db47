# Windows x86 (32-bit) with mingw-w64.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(KALVIX_MINGW_TRIPLE i686-w64-mingw32)
set(KALVIX_WINDOWS_ARCH x86)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake")

# The compiler's default is x87 arithmetic, whose extended precision makes results drift from the
# 64-bit builds: use SSE2 doubles. Hosts built with other compilers may call in with the stack
# aligned to 4 bytes only: every function that needs more realigns it on entry.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse -mstackrealign")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse -mstackrealign")
