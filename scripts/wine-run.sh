#!/usr/bin/env bash
# Runs a Windows program of the cross build under wine, as ctest does for the cross builds' tests:
# wine's own diagnostics kept off standard error, no offer to install Mono or Gecko. Uses the prefix
# in WINEPREFIX (scripts/test.sh makes one per run), else wine's default.
#
# A wine start sometimes fails before the program runs at all. A GoogleTest program that printed
# nothing, not even the line GoogleTest begins with, never ran, so it is started once more; its
# status is then what counts. Any failure of a program that did run stands.
#
# Usage: scripts/wine-run.sh PROGRAM.exe [ARGUMENTS...]
set -uo pipefail
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
out=$(mktemp)
trap 'rm -f "$out"' EXIT

wine "$@" >"$out"
status=$?
if [ "$status" -ne 0 ] && [[ "$1" == *_test.exe ]] && ! grep -q '^\[==========\] ' "$out"; then
  echo "wine-run.sh: $1 did not start (status $status); starting it once more" >&2
  wine "$@" >"$out"
  status=$?
fi
cat "$out"
exit "$status"
