#!/usr/bin/env bash
# Cross-builds kmscale for Linux on ARM64 (scripts/build-arm64.sh, build-arm64) and runs its tests
# under qemu's user-mode emulation: the calculation, the platform layer and kmscale-cli as a
# process; then the same random sheets through the x86-64 build's kmscale-cli (build/, built first
# when it is not there) and the ARM64 one, whose reports, drawings and tables must be the same
# bytes.
#
# Usage: scripts/test-arm64.sh [SHEETS]   (default 100; KMSCALE_COMPARE_SEED picks them)
set -euo pipefail
cd "$(dirname "$0")/.."
sheets=${1:-100}
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8

echo "== ARM64 build, tests under qemu"
[ -x build/cli/kmscale-cli ] || scripts/build.sh build -DKMSCALE_GEOGRAPHICLIB=ON
scripts/build-arm64.sh
(cd build-arm64 && ctest --output-on-failure --parallel "$jobs")

echo "== $sheets random sheets: the x86-64 build and the ARM64 build under qemu"
scripts/compare-builds.sh "$sheets" build/cli/kmscale-cli "qemu-aarch64 build-arm64/cli/kmscale-cli"
scripts/compare-series.sh build/cli/kmscale-cli "qemu-aarch64 build-arm64/cli/kmscale-cli"
