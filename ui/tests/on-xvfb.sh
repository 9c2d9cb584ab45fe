#!/usr/bin/env bash
# Runs a command on an X server of its own: a new Xvfb on a display number that is free, gone when
# the command ends. Several may run at once. With --window-manager PROGRAM first, that window
# manager runs on the display too, and the command starts once it manages the screen.
set -euo pipefail
manager=
if [ "${1:-}" = --window-manager ]; then
  manager=$2
  shift 2
fi
folder=$(mktemp -d)
server=
managing=
finish() {
  [ -z "$managing" ] || kill "$managing" 2>/dev/null || true
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$folder"
}
trap finish EXIT
# Xvfb writes the display number it took once it accepts connections.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$folder/display" 2>"$folder/log" &
server=$!
for _ in $(seq 100); do
  [ -s "$folder/display" ] && break
  kill -0 "$server" 2>/dev/null || { cat "$folder/log" >&2; exit 1; }
  sleep 0.1
done
[ -s "$folder/display" ] || { echo "on-xvfb.sh: Xvfb did not start" >&2; exit 1; }
DISPLAY=:$(cat "$folder/display")
export DISPLAY
if [ -n "$manager" ]; then
  "$manager" >"$folder/manager.log" 2>&1 &
  managing=$!
  # A window manager that follows the EWMH names itself on the root window once it runs.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$managing" 2>/dev/null || { cat "$folder/manager.log" >&2; exit 1; }
    sleep 0.1
  done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    { echo "on-xvfb.sh: $manager did not start" >&2; exit 1; }
fi
"$@"
