# Windows x64 with mingw-w64.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KALVIX_MINGW_TRIPLE x86_64-w64-mingw32)
set(KALVIX_WINDOWS_ARCH x64)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake")
