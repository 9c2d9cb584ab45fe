#!/usr/bin/env bash
# Builds kmscale on the software extended arithmetic in build-software (-DKMSCALE_ARITHMETIC=SOFTWARE,
# on this x86-64 machine, where the x87 is there to compare with) and runs its tests, then runs the
# same random sheets through the x87 build's kmscale-cli and this one, whose reports, drawings and
# tables must be the same bytes, and the sample tables of docs/ through --sheets of both. Builds
# the x87 build (build/) first when it is not there.
#
# Usage: scripts/test-software.sh [SHEETS]   (default 100; KMSCALE_COMPARE_SEED picks them)
set -euo pipefail
cd "$(dirname "$0")/.."
sheets=${1:-100}
jobs=$(nproc)

echo "== tests on the software arithmetic"
[ -x build/cli/kmscale-cli ] || scripts/build.sh build -DKMSCALE_GEOGRAPHICLIB=ON
scripts/build.sh build-software -DKMSCALE_ARITHMETIC=SOFTWARE -DKMSCALE_GEOGRAPHICLIB=ON \
  -DKMSCALE_BUILD_BENCH=OFF
(cd build-software && ctest --output-on-failure --parallel "$jobs")

echo "== $sheets random sheets: the x87 build and the software build"
scripts/compare-builds.sh "$sheets" build/cli/kmscale-cli build-software/cli/kmscale-cli
scripts/compare-series.sh build/cli/kmscale-cli build-software/cli/kmscale-cli
