#!/usr/bin/env bash
# Runs a Windows program of the cross build under wine, as ctest does for the cross builds' tests:
# wine's own diagnostics kept off standard error, no offer to install Mono or Gecko, a 64-bit
# program through the 64-bit loader (wine_loader in wine-environment.sh). Uses the prefix
# in WINEPREFIX (scripts/test-windows.sh makes one per run), else wine's default.
#
# A wine start now and then fails before the program runs at all (once in some thousands of starts
# here, on a busy machine): wine then prints "ShellExecuteEx failed" in the program's place, or a
# GoogleTest program prints nothing, not even the line GoogleTest begins with, or (the 64-bit
# loader started directly) any program ends with a failure status having printed nothing at all,
# which none of ours does: each says why it fails. Such a start is tried once more, and the second
# one's outcome is what counts; any failure of a program that did run stands.
# The notice of a second start goes to the file named in KMSCALE_WINE_RETRY_LOG where it is set
# (so that it never mixes with what the program printed), else to standard error.
#
# Usage: scripts/wine-run.sh PROGRAM.exe [ARGUMENTS...]
set -uo pipefail
# shellcheck source=scripts/wine-environment.sh
. "$(dirname "${BASH_SOURCE[0]}")/wine-environment.sh"
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

# The loader for this program, by the rule of wine-environment.sh.
loader=$(wine_loader "$1")
run() {
  "$loader" "$@" >"$out" 2>"$err"
  status=$?
}

not_started() {
  [ "$status" -ne 0 ] || return 1
  grep -q 'ShellExecuteEx failed' "$out" "$err" && return 0
  [ -s "$out" ] || [ -s "$err" ] || return 0
  [[ "$1" == *_test.exe ]] && ! grep -q '^\[==========\] ' "$out"
}

run "$@"
if not_started "$1"; then
  notice="wine-run.sh: wine did not start $1 (status $status); starting it once more"
  if [ -n "${KMSCALE_WINE_RETRY_LOG:-}" ]; then
    echo "$notice" >>"$KMSCALE_WINE_RETRY_LOG"
  else
    echo "$notice" >&2
  fi
  run "$@"
fi
cat "$out"
cat "$err" >&2
exit "$status"
