#!/usr/bin/env bash
# Builds kmscale's core for WebAssembly with Debian's emscripten (cmake/emscripten.cmake) in
# build-web: calc/ and datum/ with their tests, run under node. Further arguments go to CMake.
#
# Usage: scripts/build-web.sh [CMake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${KMSCALE_JOBS:-$(nproc)}
cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake -DKMSCALE_CORE_ONLY=ON \
  -DKMSCALE_WERROR=ON -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
if [[ ${MAKEFLAGS:-} == *--jobserver-auth=* ]]; then
  cmake --build build-web
else
  cmake --build build-web --parallel "$jobs"
fi
