#!/usr/bin/env bash
# Installs what is missing and cross-builds kmscale for Linux on ARM64 with Debian's
# g++-aarch64-linux-gnu in build-arm64: calc/, platform/, kmscale-cli (build-arm64/cli/kmscale-cli)
# and their tests, statically linked. long double is not the x87 format there, so the build computes
# on the software extended arithmetic. No desktop program yet (Qt for ARM64 is not cross-installable
# here) and no exact ellipsoids (GeographicLib is not cross-built). Further arguments go to CMake.
#
# Usage: scripts/build-arm64.sh [CMake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/linux-aarch64.cmake -DKMSCALE_WERROR=ON \
  -DKMSCALE_BUILD_UI=OFF -DKMSCALE_BUILD_BENCH=OFF -DKMSCALE_GEOGRAPHICLIB=OFF "$@" >/dev/null
cmake --build build-arm64 --parallel "$jobs"
file build-arm64/cli/kmscale-cli | grep -q 'ARM aarch64' || {
  echo "build-arm64/cli/kmscale-cli is not an ARM64 program" >&2
  exit 1
}
