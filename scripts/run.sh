#!/usr/bin/env bash
# Installs what is missing, builds kmscale and prints the report of the default sheet.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
exec build/cli/kmscale-cli "$@"
