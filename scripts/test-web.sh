#!/usr/bin/env bash
# Builds kmscale's core for WebAssembly (scripts/build-web.sh, build-web) and runs its tests
# under node: the number system, the texts, the calculation and the exact ellipsoids, computed in
# the software arithmetic as a browser computes them.
#
# Usage: scripts/test-web.sh
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${KMSCALE_JOBS:-$(nproc)}

echo "== WebAssembly build, tests under node"
scripts/build-web.sh
(cd build-web && ctest --output-on-failure --parallel "$jobs")
