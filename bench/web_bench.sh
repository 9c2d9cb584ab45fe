#!/usr/bin/env bash
# The page against kmscale-cli, side by side in one run (web/tools/bench.mjs): the large sheet in
# the page and natively, the page's ready time, the wasm's size. Builds the page
# (scripts/build-web.sh, which installs its tools from web/package-lock.json) first.
#
# Usage: bench/web_bench.sh KMSCALE-CLI [ROUNDS]   (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
cli=$(realpath "$1")
scripts/build-web.sh >/dev/null
node web/tools/bench.mjs "$cli" "${2:-5}"
