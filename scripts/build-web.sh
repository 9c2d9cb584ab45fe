#!/usr/bin/env bash
# Builds kmscale's core for WebAssembly with Debian's emscripten (cmake/emscripten.cmake) in
# build-web: the number system, the texts, calc/ and datum/ with their tests, run under node, and
# the page (build-web/site/ and build-web/kmscale.html). Further arguments go to CMake.
#
# Usage: scripts/build-web.sh [CMake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${KMSCALE_JOBS:-$(nproc)}
# The page's libraries and test tools, as the lock file pins them.
(cd web && npm ci --no-audit --no-fund --loglevel=error)
cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake -DKMSCALE_CORE_ONLY=ON \
  -DKMSCALE_WERROR=ON -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
if [[ ${MAKEFLAGS:-} == *--jobserver-auth=* ]]; then
  cmake --build build-web
else
  cmake --build build-web --parallel "$jobs"
fi
