#!/usr/bin/env bash
# Installs what is missing, builds kmscale and starts the desktop program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
exec build/ui/kmscale
