#!/usr/bin/env bash
# The desktop program of the 64-bit Windows build (scripts/build-windows.sh) under wine, on a
# virtual display, in a wine prefix of its own: the large sheet into the report area, and the time
# from the start to the first shown main window. The same figures as the Linux window's, for
# comparison; wine's, not real Windows'.
#
#   bench/windows_bench.sh [BUILD-FOLDER [RUNS]]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-win64}
runs=${2:-5}
WINEPREFIX=$(mktemp -d)
export WINEPREFIX
. scripts/wine-environment.sh
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
scripts/wine-prefix.sh "$WINEPREFIX" ,
echo "== the report area of the Win32 window, under wine"
xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
  wine "$dir/ui/ui_report_area_bench.exe" "$runs"
echo "== kmscale.exe under wine, start-up to the first shown window"
bench/startup_bench.sh "$dir/ui/kmscale.exe" "$runs"
