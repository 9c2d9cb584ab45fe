#!/usr/bin/env bash
# Builds the page (scripts/build-web.sh) and serves its folder, build-web/site, on 127.0.0.1 until
# interrupted; prints the address to open. build-web/kmscale.html is the same page in one file, to
# open straight from the disk or pass on.
#
# Usage: scripts/run-web.sh [PORT]   (default 8000)
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8000}
scripts/build-web.sh
echo "The page: http://127.0.0.1:$port/  (one file: $PWD/build-web/kmscale.html)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
