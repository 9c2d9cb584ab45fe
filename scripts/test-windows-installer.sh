#!/usr/bin/env bash
# Installs kmscale with its installer under wine, silently and as the user (no administrator),
# checks the programs, the texts beside them, the Start-menu entry and the entry in the user's
# installed programs, runs the installed kmscale-cli.exe, refuses to uninstall while kmscale.exe
# runs, then uninstalls and checks that nothing is left. Then installs into folders of the user's
# choice (/D=, with Cyrillic names, one with blanks given in quotes), installs again over one, which
# keeps that folder, and uninstalls each, with the folders the installation made. Before all that,
# the space the directory page asks for, and the texts of the zips beside the installer. The
# installer's page and the running program need a display: without one the test starts itself
# again on a virtual display of its own. Prints "N passed, N failed".
#
# Usage: scripts/test-windows-installer.sh dist/kmscale-VERSION-setup.exe
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" "$0" "$@"
fi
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
# The Start-menu entry is named as the main window is titled.
menu="$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
shortcut="$menu/Километровый масштаб.lnk"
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
# A text as Notepad of every Windows reads it: CR LF after every line; the readme in UTF-8 with
# its byte-order mark, in Russian, naming the window and the command-line tool.
windows_text() {
  [ -s "$1" ] && [ "$(tail -c1 "$1" | od -An -c | tr -d ' ')" = '\n' ] &&
    [ "$(grep -c $'\r$' "$1")" = "$(wc -l <"$1")" ]
}
readme() {
  windows_text "$1" && [ "$(head -c3 "$1" | od -An -tx1 | tr -d ' ')" = efbbbf ] &&
    grep -q 'Километровый масштаб' "$1" && grep -q 'kmscale-cli.exe' "$1"
}
# The space the directory page asks for, in KiB, as the page says it ("Space required: 2.1 MB"):
# the text wine's relay log shows the installer setting.
asked_space() {
  local log=$work/relay.log mb
  wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude \
    /d 'user32.SetDlgItemTextW;user32.SetWindowTextW' /f >/dev/null 2>&1
  WINEDEBUG=+relay wine "$installer" >"$log" 2>&1 &
  for ((i = 0; i < 300; i++)); do
    mb=$(grep -a -o 'Space required: [0-9.]* MB' "$log" | head -n1 | grep -o '[0-9.]*')
    [ -n "$mb" ] && break
    sleep 0.1
  done
  wineserver -k 2>/dev/null
  wait
  wine reg delete 'HKCU\Software\Wine\Debug' /v RelayInclude /f >/dev/null 2>&1
  [ -n "$mb" ] && awk -v mb="$mb" 'BEGIN { printf "%d\n", mb * 1024 }'
}
# At most the size installed, as the entry gives it, with the page's rounding to 0.1 MB.
space_asked_is_installed() {
  local installed
  installed=$(value EstimatedSize)
  [ -n "$asked" ] && [ -n "$installed" ] && [ "$asked" -le $((installed + 103)) ]
}

# The texts of the zips beside the installer.
for zip in "${installer%-setup.exe}"-win64.zip "${installer%-setup.exe}"-win32.zip; do
  package=$(basename "$zip" .zip)
  mkdir "$work/$package"
  unzip -q -d "$work/$package" "$zip" "$package/README.txt" "$package/LICENSE.txt" 2>/dev/null
  check "$package.zip: the Russian readme as Notepad reads it" readme "$work/$package/$package/README.txt"
  check "$package.zip: the licence with CR LF" windows_text "$work/$package/$package/LICENSE.txt"
done

asked=$(asked_space)
# A new prefix may have no Programs folder yet: the installation then makes it, and removes it.
programs=$(dirname "$folder")
[ -e "$programs" ] && programs_there=yes || programs_there=no
wine "$installer" /S
wineserver -w
check "kmscale.exe in the user's programs folder" present "$folder/kmscale.exe"
check "kmscale-cli.exe beside it" present "$folder/kmscale-cli.exe"
check "the uninstaller beside them" present "$folder/uninstall.exe"
check "the Russian readme beside them, as Notepad reads it" readme "$folder/README.txt"
check "the licence beside them, with CR LF" windows_text "$folder/LICENSE.txt"
check "the Start-menu entry, named as the window" present "$shortcut"
check "no Start-menu entry of another name" bash -c "[ \"\$(ls '$menu' | grep -c lnk)\" = 1 ]"
check "the entry in the user's installed programs" wine reg query "$key" /v UninstallString
check "the installed kmscale-cli.exe computes the default sheet" runs
check "the entry names the publisher" publisher
check "the entry gives the installed size" sized "$folder"
check "the directory page asks for the space of one build ($asked KiB)" space_asked_is_installed

# Uninstalling while the program runs: refused with status 2 (the uninstaller run in place, _?=,
# gives its status), and everything stays installed; then the program is closed.
wine "$folder/kmscale.exe" >/dev/null 2>&1 &
program=$!
for ((i = 0; i < 100; i++)); do
  xdotool search --name '^Километровый масштаб$' >/dev/null 2>&1 && break
  sleep 0.1
done
wine "$folder/uninstall.exe" /S "_?=$(winepath -w "$folder" 2>/dev/null)"
status=$?
check "uninstalling while kmscale.exe runs fails (status $status)" test "$status" = 2
check "refused: kmscale.exe stays" present "$folder/kmscale.exe"
check "refused: the uninstaller stays" present "$folder/uninstall.exe"
check "refused: the Start-menu entry stays" present "$shortcut"
check "refused: the installed-programs entry stays" wine reg query "$key" /v UninstallString
# Every program of the test's own prefix ended, kmscale.exe among them.
wineserver -k 2>/dev/null
wait "$program"

uninstall "$folder"
check "uninstalled: the folder is gone" absent "$folder"
if [ "$programs_there" = yes ]; then
  check "uninstalled: the Programs folder that was there stays" present "$programs"
else
  check "uninstalled: the Programs folder that the installation made is gone" absent "$programs"
fi
check "uninstalled: the Start-menu entry is gone" absent "$shortcut"
check "uninstalled: the installed-programs entry is gone" bash -c "! wine reg query '$key'"

# A folder of the user's choice in a folder that was there before, then a second installation,
# which offers and uses that folder.
mkdir -p "$WINEPREFIX/drive_c/Карты"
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
check "uninstalled from the folder chosen: the folder that was there stays" \
  present "$WINEPREFIX/drive_c/Карты"
check "uninstalled from the folder chosen: the Start-menu entry is gone" absent "$shortcut"
check "uninstalled from the folder chosen: the entry is gone" bash -c "! wine reg query '$key'"

# A folder with blanks, quoted as Windows users quote it (wine passes an argument with blanks so),
# in a folder the installation makes too.
made=$WINEPREFIX/drive_c/'Карты и планы'
wine "$installer" /S '/D=C:\Карты и планы\kmscale'
wineserver -w
check "quoted /D=: kmscale.exe in the folder chosen" present "$made/kmscale/kmscale.exe"
check "quoted /D=: nothing in the default folder" absent "$folder"
uninstall "$made/kmscale"
check "uninstalled from the quoted folder: the folder is gone" absent "$made/kmscale"
check "uninstalled from the quoted folder: the folder the installation made is gone" absent "$made"
wineserver -k 2>/dev/null
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
