#!/usr/bin/env bash
# Installs kmscale with its installer under wine, silently and as the user (no administrator),
# checks the programs, the Start-menu entry and the entry in the user's installed programs, runs
# the installed kmscale-cli.exe, then uninstalls and checks that nothing is left. Prints
# "N passed, N failed".
#
# Usage: scripts/test-windows-installer.sh dist/kmscale-VERSION-setup.exe
set -uo pipefail
cd "$(dirname "$0")/.."
installer=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
scripts/wine-prefix.sh "$work/prefix"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
user=$(wine cmd /c 'echo %USERNAME%' 2>/dev/null | tr -d '\r')
home=$WINEPREFIX/drive_c/users/$user
folder=$home/AppData/Local/Programs/kmscale
shortcut="$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/kmscale.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\kmscale'

passed=0
failed=0
check() {  # description, then the command that must succeed
  local what=$1
  shift
  if "$@" >/dev/null 2>&1; then
    passed=$((passed + 1))
    echo "ok: $what"
  else
    failed=$((failed + 1))
    echo "FAILED: $what"
  fi
}
present() { [ -e "$1" ]; }
absent() { [ ! -e "$1" ]; }
runs() { grep -q 'Проверил:' <<<"$(wine "$folder/kmscale-cli.exe" --decimal-mark ,)"; }

wine "$installer" /S
wineserver -w
check "kmscale.exe in the user's programs folder" present "$folder/kmscale.exe"
check "kmscale-cli.exe beside it" present "$folder/kmscale-cli.exe"
check "the uninstaller beside them" present "$folder/uninstall.exe"
check "the Start-menu entry" present "$shortcut"
check "the entry in the user's installed programs" wine reg query "$key" /v UninstallString
check "the installed kmscale-cli.exe computes the default sheet" runs

wine "$folder/uninstall.exe" /S
wineserver -w
# The uninstaller runs from a copy of itself, which ends after the one that was started.
for ((i = 0; i < 100; i++)); do [ -e "$folder" ] || break; sleep 0.1; done
check "uninstalled: the folder is gone" absent "$folder"
check "uninstalled: the Start-menu entry is gone" absent "$shortcut"
check "uninstalled: the installed-programs entry is gone" bash -c "! wine reg query '$key'"
wineserver -k 2>/dev/null
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
