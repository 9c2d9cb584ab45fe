#!/usr/bin/env bash
# Configures and builds kmscale in build/ (or the folder given as the first argument, with any
# further CMake options after it). Runs as many compilers as there are cores (or KMSCALE_JOBS),
# starting none while that many processes are already running, so that builds started side by
# side share the cores instead of each taking all of them.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
jobs=${KMSCALE_JOBS:-$(nproc)}
cmake -S . -B "$dir" -DKMSCALE_WERROR=ON "$@" >/dev/null
cmake --build "$dir" --parallel "$jobs" -- -l "$jobs"
