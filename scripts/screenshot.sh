#!/usr/bin/env bash
# Builds kmscale, starts the desktop program on a virtual display, presses Compute as a user would
# (Space on the focused Compute button) and saves a picture of the window as docs/window.png, or as
# the file given.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/window.png}
scripts/install-deps.sh
scripts/build.sh build
mkdir -p "$(dirname "$out")"

# A Russian user's regional settings, whose decimal mark is the comma the default texts are written
# with; compiled here, since a fresh system has no such locale.
locales=$(mktemp -d)
trap 'rm -rf "$locales"' EXIT
localedef -i ru_RU -f UTF-8 "$locales/ru_RU.UTF-8"
export LOCPATH=$locales

xvfb-run --auto-servernum --server-args="-screen 0 800x600x24" bash -s "$out" <<'SESSION'
set -euo pipefail
out=$1
LC_ALL=ru_RU.UTF-8 build/ui/kmscale &
program=$!
trap 'kill "$program" 2>/dev/null || true' EXIT
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Километровый масштаб$' | head -n 1)
# The focus starts on Button1 ("Вычислить"); Space presses it, as it would for a user.
xdotool windowfocus --sync "$window"
xdotool key space
# The program handles the key and repaints; nothing tells from outside when it is done.
sleep 2
build/ui/kmscale-window-grab "$window" "$out"
SESSION
echo "Saved $out"
