#!/usr/bin/env bash
# Installs what is missing, builds kmscale and prints the report of the default sheet.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
# The default texts are written with a comma, the mark of the Russian regional settings.
exec build/cli/kmscale-cli --decimal-mark , "$@"
