#!/usr/bin/env bash
# Installs kmscale with its installer under wine, silently and as the user (no administrator),
# checks the programs, the Start-menu entry and the entry in the user's installed programs, runs
# the installed kmscale-cli.exe, then uninstalls and checks that nothing is left. Then installs
# into a folder of the user's choice (/D=, with a Cyrillic name), installs again over it, which
# keeps that folder, and uninstalls that. Prints "N passed, N failed".
#
# Usage: scripts/test-windows-installer.sh dist/kmscale-VERSION-setup.exe
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
installer=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
scripts/wine-prefix.sh "$work/prefix"
export WINEPREFIX=$work/prefix
. scripts/wine-environment.sh
# Wine hands the Cyrillic folder name on the command line to the installer through the locale.
export LC_ALL=C.UTF-8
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
# The value of the installed-programs entry, as reg prints it ("Name  REG_SZ  value").
value() { wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z]* *//p"; }
publisher() { [ "$(value Publisher)" = "The kmscale developers" ]; }
# EstimatedSize in KiB, reg printing it in hexadecimal: at least the size of kmscale.exe.
sized() {
  local size
  size=$(value EstimatedSize)
  [ -n "$size" ] && [ $((size * 1024)) -ge "$(stat -c %s "$1/kmscale.exe")" ]
}
# The uninstaller ends after a copy of itself that it starts, which removes the folder.
uninstall() {
  wine "$1/uninstall.exe" /S
  wineserver -w
  for ((i = 0; i < 100; i++)); do [ -e "$1" ] || break; sleep 0.1; done
}

wine "$installer" /S
wineserver -w
check "kmscale.exe in the user's programs folder" present "$folder/kmscale.exe"
check "kmscale-cli.exe beside it" present "$folder/kmscale-cli.exe"
check "the uninstaller beside them" present "$folder/uninstall.exe"
check "the Start-menu entry" present "$shortcut"
check "the entry in the user's installed programs" wine reg query "$key" /v UninstallString
check "the installed kmscale-cli.exe computes the default sheet" runs
check "the entry names the publisher" publisher
check "the entry gives the installed size" sized "$folder"

uninstall "$folder"
check "uninstalled: the folder is gone" absent "$folder"
check "uninstalled: the Start-menu entry is gone" absent "$shortcut"
check "uninstalled: the installed-programs entry is gone" bash -c "! wine reg query '$key'"

# A folder of the user's choice, then a second installation, which offers and uses that folder.
chosen=$WINEPREFIX/drive_c/Карты/kmscale
wine "$installer" /S '/D=C:\Карты\kmscale'
wineserver -w
check "/D=: kmscale.exe in the folder chosen" present "$chosen/kmscale.exe"
check "/D=: nothing in the default folder" absent "$folder"
check "/D=: the entry gives the installed size" sized "$chosen"
rm -f "$chosen/kmscale.exe"
wine "$installer" /S
wineserver -w
check "installed again: into the earlier folder" present "$chosen/kmscale.exe"
check "installed again: nothing in the default folder" absent "$folder"
uninstall "$chosen"
check "uninstalled from the folder chosen: the folder is gone" absent "$chosen"
check "uninstalled from the folder chosen: the Start-menu entry is gone" absent "$shortcut"
check "uninstalled from the folder chosen: the entry is gone" bash -c "! wine reg query '$key'"
wineserver -k 2>/dev/null
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
