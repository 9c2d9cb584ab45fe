#!/usr/bin/env bash
# Builds kmscale for WebAssembly (scripts/build-web.sh, build-web) and runs its tests: the core's
# (the number system, the texts, the calculation and the exact ellipsoids, computed in the software
# arithmetic as a browser computes them) under node, then the page's in headless Chromium, whose
# outputs must be the bytes that the Linux kmscale-cli makes of the same sheets (build/, built
# first when it is not there): served over http and opened from the disk.
#
# Usage: scripts/test-web.sh [SHEETS]   (random sheets for the page, default 30)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${KMSCALE_JOBS:-$(nproc)}

echo "== WebAssembly build, the core's tests under node"
[ -x build/cli/kmscale-cli ] || scripts/build.sh build -DKMSCALE_GEOGRAPHICLIB=ON
scripts/build-web.sh
(cd build-web && ctest --output-on-failure --parallel "$jobs")

echo "== the page in headless Chromium against build/cli/kmscale-cli"
KMSCALE_WEB_SHEETS=${1:-30} node --test web/tests/page.test.mjs
