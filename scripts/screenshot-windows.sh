#!/usr/bin/env bash
# Builds kmscale for Windows, starts kmscale.exe under wine on a virtual display with the comma as
# the user's decimal mark, presses Compute as a user would (Space on the focused Compute button)
# and saves a picture of the window, wine's own frame included, as docs/window-windows.png or as
# the file given. Wine draws the window font "MS Sans Serif" as DejaVu Sans here (see
# scripts/wine-prefix.sh), wider than on Windows.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/window-windows.png}
scripts/build.sh build >/dev/null
scripts/build-windows.sh >/dev/null
mkdir -p "$(dirname "$out")"
WINEPREFIX=$(mktemp -d)
export WINEPREFIX
. scripts/wine-environment.sh
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
scripts/wine-prefix.sh "$WINEPREFIX" ,

xvfb-run --auto-servernum --server-args="-screen 0 800x600x24" bash -s "$out" <<'SESSION'
set -euo pipefail
out=$1
wine build-win64/ui/kmscale.exe 2>/dev/null &
program=$!
trap 'kill "$program" 2>/dev/null || true' EXIT
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Километровый масштаб$' | head -n 1)
xdotool windowfocus --sync "$window"
xdotool key space
# The program handles the key and repaints; nothing tells from outside when it is done.
sleep 2
build/ui/kmscale-window-grab "$window" "$out"
SESSION
echo "Saved $out"
