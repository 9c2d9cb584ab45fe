#!/usr/bin/env bash
# Runs a command on an X server of its own: a new Xvfb on a display number that is free, gone when
# the command ends. Several may run at once.
set -euo pipefail
folder=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$folder"' EXIT
# Xvfb writes the display number it took once it accepts connections.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$folder/display" 2>"$folder/log" &
server=$!
for _ in $(seq 100); do
  [ -s "$folder/display" ] && break
  kill -0 "$server" 2>/dev/null || { cat "$folder/log" >&2; exit 1; }
  sleep 0.1
done
[ -s "$folder/display" ] || { echo "on-xvfb.sh: Xvfb did not start" >&2; exit 1; }
DISPLAY=:$(cat "$folder/display") "$@"
