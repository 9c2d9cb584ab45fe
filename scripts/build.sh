#!/usr/bin/env bash
# Configures and builds kmscale in build/ (or the folder given as the first argument, with any
# further CMake options after it): the programs with their tests and benchmarks unless the options
# say otherwise, also in a folder that scripts/run.sh configured for the desktop program alone.
# Runs as many compilers as there are cores (or KMSCALE_JOBS), or, under a make that shares its
# jobs (scripts/lanes.sh), as many as that make's pool allows.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
jobs=${KMSCALE_JOBS:-$(nproc)}
cmake -S . -B "$dir" -DKMSCALE_WERROR=ON -DKMSCALE_BUILD_TESTS=ON -DKMSCALE_BUILD_BENCH=ON "$@" \
  >/dev/null
if [[ ${MAKEFLAGS:-} == *--jobserver-auth=* ]]; then
  cmake --build "$dir"
else
  cmake --build "$dir" --parallel "$jobs"
fi
