# Tool chain for WebAssembly, with Debian's emscripten:
# cmake -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake -DKMSCALE_CORE_ONLY=ON
#
# long double is binary128 on wasm32, so the build computes on the software extended arithmetic.
# Its programs are JavaScript with a WebAssembly module beside them, run here by node.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# em++ runs node for its JavaScript optimiser, which needs the acorn module; node's own path lacks
# it, Debian keeps it in /usr/share/nodejs. This reaches what the configuration runs itself, and
# every link of the build through the linker launcher below.
set(kmscale_node_path /usr/share/nodejs)
set(ENV{NODE_PATH} ${kmscale_node_path})
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${kmscale_node_path})
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${kmscale_node_path})

# pkg-config only with the target's own .pc files, never the host's libraries (it would offer the
# host's GeographicLib). An empty value would unset the variable and let pkg-config's own default
# path in.
set(ENV{PKG_CONFIG_LIBDIR} ${EMSCRIPTEN_SYSROOT}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# C++ exceptions carry every error of the calculation; emscripten's default compiles them out
# (a throw ends the program). They are wasm's own exception instructions, at compile and link,
# which cost nothing until a throw, where emscripten's JavaScript model routes every call that may
# throw through JavaScript.
#
# Link-time optimisation: the software arithmetic's operations take and give their values in
# memory wherever they are not inlined (wasm32 passes a structure by address), and inlining across
# the sources takes a quarter off the page's time for a long sheet. The 128-bit integers that the
# arithmetic's products and quotients use elsewhere are library calls on wasm32 (__multi3,
# __udivti3): the 32-bit halves are faster here. Nothing of kmscale asks a type at run time, so
# there is no run-time type information beyond what the exceptions carry (a tenth of the page's
# module less).
set(kmscale_wasm_flags "-fwasm-exceptions -flto -fno-rtti -DKMSCALE_SOFT_EXTENDED_PORTABLE=1")
set(CMAKE_CXX_FLAGS_INIT ${kmscale_wasm_flags})
set(CMAKE_C_FLAGS_INIT ${kmscale_wasm_flags})
# The tests' tables fill more than the first 16 MiB of memory.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions -flto -sALLOW_MEMORY_GROWTH=1")

# The built tests run under node. Emscripten's loader hands node's built-in fetch a file path,
# which that fetch refuses, so node runs without it and the loader reads the file itself.
find_program(KMSCALE_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${KMSCALE_NODE};--no-experimental-fetch CACHE STRING
    "node, running the built programs" FORCE)
