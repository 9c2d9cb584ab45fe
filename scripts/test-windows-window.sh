#!/usr/bin/env bash
# Runs kmscale.exe under wine on a virtual display and drives it with xdotool as a user would:
# Compute by Space on the focused Compute button, Save through the real save dialog to a typed
# path (the file compared byte for byte with what kmscale-cli -o writes on Linux), an error box
# shown and dismissed, the about window opened and closed, Alt+F4 ending the program with status
# 0 while the about window is open; minimising and restoring; then a start asked for a maximised
# window. (Wine's "start /min" asks for SW_SHOWMINIMIZED, which the program takes as a normal
# start; ui/tests/win32 starts it with SW_SHOWMINNOACTIVE.) Prints "N passed, N failed".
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
export WINEPREFIX=$work/prefix
. scripts/wine-environment.sh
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

# Minimised by its system menu (Alt+Space, N), the main window goes with the application window,
# whose button (on Windows the taskbar's; here wine's minimised window) brings it back by a
# double click.
xdotool windowfocus --sync "$main"
xdotool key alt+space
sleep 0.3
xdotool key n
check "minimising the main window hides it" disappears "$main" '^Километровый масштаб$'
icon=$(windows '^kmscale$' | head -n 1)
xdotool mousemove --window "$icon" 40 10 click --repeat 2 1
check "restoring the application window shows it again" appears '^Километровый масштаб$'

# About: the third command of the menu bar. Its close button has the focus and hides it by
# Enter, by its access key C alone and with Alt. Shown once more, it stays open for the end.
for key in Return c alt+c ""; do
  xdotool windowfocus --sync "$main"
  xdotool key F10 Right Right Return
  if about=$(appears '^О прогамме $'); then
    check "About shows the about window${key:+ (to close by $key)}" true
    [ -z "$key" ] && break
    xdotool windowfocus --sync "$about"
    xdotool key "$key"
    check "$key on its close button hides it" disappears "$about" '^О прогамме $'
  else
    check "About shows the about window" false
  fi
done

# Alt+F4 on the main window ends the program, the about window with it. The main window is made
# active as a user would, by a click on its title bar (wine takes no activation from the X focus of
# a window it frames itself).
xdotool mousemove --window "$main" 300 10 click 1
sleep 0.5
xdotool key alt+F4
status=timeout
for ((i = 0; i < 150; i++)); do
  if ! kill -0 "$pid" 2>/dev/null; then wait "$pid"; status=$?; break; fi
  sleep 0.1
done
check "Alt+F4 ends the program with status 0 (got $status)" test "$status" = 0
[ "$status" = timeout ] && kill "$pid" 2>/dev/null

# Started maximised, as Windows' "start /max" asks: the main window fills the screen, its borders
# beyond the edges as Windows puts them.
wine start /max "$(winepath -w "$program")" 2>>"$work/wine.log"
if main=$(appears '^Километровый масштаб$'); then
  geometry=$(xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: //p')
  width=${geometry%x*}
  height=${geometry#*x}
  check "start /max shows the main window maximised (got $geometry)" \
    test "$width" -ge 1024 -a "$height" -ge 768
  xdotool windowfocus --sync "$main"
  xdotool key alt+F4
else
  check "start /max shows the main window" false
fi
wineserver -w
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
SESSION
