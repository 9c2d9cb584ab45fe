#!/usr/bin/env bash
# Installs what is missing, builds kmscale and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
(cd build && ctest --output-on-failure --parallel "$(nproc)")
