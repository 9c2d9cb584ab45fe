# Cross-building for Windows with Debian's mingw-w64, included by the tool-chain file of each
# target, which sets KMSCALE_MINGW_TRIPLET. The -posix compilers: GoogleTest needs their thread
# model.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${KMSCALE_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KMSCALE_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KMSCALE_MINGW_TRIPLET}-windres)

# Libraries, headers and packages only from the target's own root; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${KMSCALE_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config too: only the target's own .pc files, never the host's libraries.
set(ENV{PKG_CONFIG_LIBDIR} /usr/${KMSCALE_MINGW_TRIPLET}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Everything linked in, so that a program needs no DLL beyond Windows' own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# The built programs and tests run here under wine (ctest, add_test with a target).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
