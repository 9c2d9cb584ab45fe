#!/usr/bin/env bash
# Runs kmscale.exe under wine on a virtual display and drives it with xdotool as a user would:
# Compute by Space on the focused Compute button, Save through the real save dialog to a typed
# path (the file compared byte for byte with what kmscale-cli -o writes on Linux), an error box
# shown and dismissed, the about window opened and closed, and Alt+F4 ending the program with
# status 0. Prints "N passed, N failed".
#
# Usage: scripts/test-windows-window.sh KMSCALE.EXE KMSCALE-CLI
#   KMSCALE-CLI: the Linux build's command-line tool, for the expected file.
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "$1")
cli=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A prefix of its own, with the comma as the user's decimal mark: the default texts are written
# with it.
scripts/wine-prefix.sh "$work/prefix" ,
"$cli" --decimal-mark , -o "$work/expected.txt"

xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" bash -s "$program" "$work" <<'SESSION'
set -uo pipefail
program=$1
work=$2
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
passed=0
failed=0
check() {  # description, then the command that must succeed
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "ok: $what"
  else
    failed=$((failed + 1))
    echo "FAILED: $what"
  fi
}
# The visible windows of that title, one id a line.
windows() { xdotool search --onlyvisible --name "$1" 2>/dev/null | sort; }
# Waits up to 30 s for a visible window of that title that is not among those given, and prints
# its id.
appears() {
  local title=$1 before=${2:-}
  for ((i = 0; i < 300; i++)); do
    local id
    id=$(comm -13 <(printf '%s\n' $before | sort) <(windows "$title") | head -n 1)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  return 1
}
# Waits up to 10 s for the window to be hidden.
disappears() {
  for ((i = 0; i < 100; i++)); do
    windows "$2" | grep -qx "$1" || return 0
    sleep 0.1
  done
  return 1
}
same_bytes() { cmp -s "$1" "$2"; }

start=$(date +%s%N)
wine "$program" 2>>"$work/wine.log" &
pid=$!
main=$(appears '^Километровый масштаб$') || { echo "FAILED: no main window"; kill $pid; exit 1; }
echo "main window shown $((($(date +%s%N) - start) / 1000000)) ms after the start"
# The taskbar button's window carries the application title too; the error box is another one.
application=$(windows '^kmscale$')

# The focus starts on Compute: Space presses it.
xdotool windowfocus --sync "$main"
xdotool key space
sleep 1

# Save: the menu bar by F10, its second command, then the path typed over the offered name.
xdotool key F10 Right Return
if dialog=$(appears '^Save As$'); then
  xdotool windowfocus --sync "$dialog"
  xdotool key ctrl+a
  xdotool type --delay 20 "Z:${work//\//\\}\\report.txt"
  xdotool key Return
  check "the save dialog closes on OK" disappears "$dialog" '^Save As$'
  for ((i = 0; i < 100; i++)); do [ -f "$work/report.txt" ] && break; sleep 0.1; done
  check "the saved report is the bytes of kmscale-cli -o" same_bytes "$work/report.txt" "$work/expected.txt"
else
  check "the save dialog opens" false
fi

# A refused field: Tab to the scale field (13 steps in the tab order), type over it, back to
# Compute, Space; the error box shows, and Enter dismisses it.
xdotool windowfocus --sync "$main"
xdotool key --delay 30 $(printf 'Tab %.0s' {1..13})
xdotool type --delay 30 abc
xdotool key --delay 30 $(printf 'shift+Tab %.0s' {1..13}) space
if box=$(appears '^kmscale$' "$application"); then
  check "Compute of a refused field shows the error box" true
  xdotool windowfocus --sync "$box"
  xdotool key Return
  check "Enter dismisses the error box" disappears "$box" '^kmscale$'
else
  check "the error box shows" false
fi

# About: the third command of the menu bar; Enter on its focused close button hides it.
xdotool windowfocus --sync "$main"
xdotool key F10 Right Right Return
if about=$(appears '^О прогамме $'); then
  check "About shows the about window" true
  xdotool windowfocus --sync "$about"
  xdotool key Return
  check "its close button hides it" disappears "$about" '^О прогамме $'
else
  check "About shows the about window" false
fi

# Alt+F4 on the main window ends the program.
xdotool windowfocus --sync "$main"
xdotool key alt+F4
status=timeout
for ((i = 0; i < 150; i++)); do
  if ! kill -0 "$pid" 2>/dev/null; then wait "$pid"; status=$?; break; fi
  sleep 0.1
done
check "Alt+F4 ends the program with status 0 (got $status)" test "$status" = 0
[ "$status" = timeout ] && kill "$pid" 2>/dev/null
wineserver -k 2>/dev/null
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
SESSION
