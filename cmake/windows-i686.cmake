# Tool chain for 32-bit Windows: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/windows-i686.cmake
set(CMAKE_SYSTEM_PROCESSOR i686)
set(KMSCALE_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
