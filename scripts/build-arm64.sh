#!/usr/bin/env bash
# Installs what is missing and cross-builds kmscale for Linux on ARM64 with Debian's
# g++-aarch64-linux-gnu in build-arm64: the number system, the texts, the chart and the exact
# ellipsoids (arithmetic/, text/, calc/, datum/), platform/, kmscale-cli
# (build-arm64/cli/kmscale-cli) and their tests, statically linked. long double is not the x87
# format there, so the build computes on the software extended arithmetic. No desktop program yet
# (Qt for ARM64 is not cross-installable here); the exact ellipsoids are tested against the
# committed 50-digit table only (GeographicLib, their second reference, is not cross-built). Runs
# as many compilers as there are cores, at most 8 (or KMSCALE_JOBS), or, under a make that shares
# its jobs (scripts/lanes.sh), as many as that make's pool allows. Further arguments go to CMake.
#
# Usage: scripts/build-arm64.sh [CMake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=${KMSCALE_JOBS:-$(nproc)}
[ "$jobs" -le 8 ] || jobs=8
cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/linux-aarch64.cmake -DKMSCALE_WERROR=ON \
  -DKMSCALE_BUILD_UI=OFF -DKMSCALE_BUILD_BENCH=OFF -DKMSCALE_GEOGRAPHICLIB=OFF "$@" >/dev/null
if [[ ${MAKEFLAGS:-} == *--jobserver-auth=* ]]; then
  cmake --build build-arm64
else
  cmake --build build-arm64 --parallel "$jobs"
fi
file build-arm64/cli/kmscale-cli | grep -q 'ARM aarch64' || {
  echo "build-arm64/cli/kmscale-cli is not an ARM64 program" >&2
  exit 1
}
