#!/usr/bin/env bash
# The page against kmscale-cli, side by side in one run (web/tools/bench.mjs): the large sheet in
# the page and natively, the page's ready time, the wasm's size. Builds the page
# (scripts/build-web.sh) and installs the page's test tools (npm ci in web/) first.
#
# Usage: bench/web_bench.sh KMSCALE-CLI [ROUNDS]   (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
cli=$(realpath "$1")
scripts/build-web.sh >/dev/null
(cd web && npm ci --no-audit --no-fund --loglevel=error)
node web/tools/bench.mjs "$cli" "${2:-5}"
