#!/usr/bin/env bash
# Configures and builds kmscale in build/ (or the folder given as the first argument, with any
# further CMake options after it).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -DKMSCALE_WERROR=ON "$@" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
