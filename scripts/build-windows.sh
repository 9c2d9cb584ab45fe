#!/usr/bin/env bash
# Installs what is missing and cross-builds kmscale for Windows with mingw-w64: the number system,
# the texts, the chart and the exact ellipsoids (arithmetic/, text/, calc/, datum/), platform/,
# kmscale-cli.exe, the desktop program kmscale.exe (the toolkit's Win32 backend and the forms) and
# their tests, statically linked, for 64-bit Windows in build-win64 and 32-bit Windows in
# build-win32. Then packs dist/kmscale-VERSION-win64.zip and dist/kmscale-VERSION-win32.zip, and
# the installer dist/kmscale-VERSION-setup.exe with both (VERSION from the project() line of
# CMakeLists.txt). Further arguments go to CMake.
#
# Usage: scripts/build-windows.sh [CMake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
version=$(scripts/project-version.sh)
jobs=${KMSCALE_JOBS:-$(nproc)}
[ "$jobs" -le 8 ] || jobs=8
# The DLLs that come with every Windows, the only ones a program may import.
windows_dlls='kernel32|user32|gdi32|comdlg32|comctl32|shell32|advapi32|ole32|msvcrt'

# One build and its package; the 64-bit and the 32-bit build run side by side.
build_one() {  # name, architecture
  local name=$1 arch=$2
  local dir=build-$name
  echo "== $dir"
  # GeographicLib, only the tests' reference on Linux, is not cross-built: there the exact
  # ellipsoids are tested against the committed 50-digit table.
  cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="cmake/windows-$arch.cmake" -DKMSCALE_WERROR=ON \
    -DKMSCALE_BUILD_UI=ON -DKMSCALE_BUILD_BENCH=OFF -DKMSCALE_GEOGRAPHICLIB=OFF "${options[@]}" \
    >/dev/null
  # Under a make that shares its jobs (scripts/lanes.sh), as many as its pool allows.
  if [[ ${MAKEFLAGS:-} == *--jobserver-auth=* ]]; then
    cmake --build "$dir"
  else
    cmake --build "$dir" --parallel "$jobs"
  fi

  # Every program imports only Windows' own DLLs.
  local programs=("$dir/cli/kmscale-cli.exe" "$dir/ui/kmscale.exe") program imports foreign
  for program in "${programs[@]}"; do
    imports=$("$arch-w64-mingw32-objdump" -p "$program" | sed -n 's/^\s*DLL Name: //p' | sort -u)
    foreign=$(grep -viE "^($windows_dlls)\.dll$" <<<"$imports" || true)
    if [ -n "$foreign" ]; then
      echo "$program imports DLLs that Windows does not have: $foreign" >&2
      return 1
    fi
  done

  # The package: the programs without their debugging information (kept in $dir/stripped for the
  # installer), the Russian readme and the licence as Windows users read them.
  local package=kmscale-$version-$name staging
  rm -rf "$dir/stripped"
  mkdir -p "$dir/stripped"
  for program in "${programs[@]}"; do
    "$arch-w64-mingw32-strip" -o "$dir/stripped/$(basename "$program")" "$program"
  done
  staging=$(mktemp -d)
  mkdir "$staging/$package"
  cp "$dir"/stripped/*.exe "$texts"/README.txt "$texts"/LICENSE.txt "$staging/$package/"
  rm -f "dist/$package.zip"
  (cd "$staging" && zip -q -r -X "$OLDPWD/dist/$package.zip" "$package")
  rm -rf "$staging"
  echo "dist/$package.zip"
}

options=("$@")
mkdir -p dist
logs=$(mktemp -d)
texts=$(mktemp -d)
trap 'rm -rf "$logs" "$texts"' EXIT
# The texts beside the programs, as Notepad of every Windows shows them: CR LF line breaks, and the
# Russian readme in UTF-8 with its byte-order mark, by which Notepad knows it; the licence is ASCII.
windows_text() {  # source, destination, byte-order mark or nothing
  { printf '%b' "$3"; sed 's/$/\r/' "$1"; } >"$2"
}
windows_text packaging/windows/README.txt "$texts/README.txt" '\xEF\xBB\xBF'
windows_text LICENSE "$texts/LICENSE.txt" ''
pids=()
for target in win64:x86_64 win32:i686; do
  (set -e; build_one "${target%%:*}" "${target#*:}") >"$logs/${target%%:*}" 2>&1 &
  pids+=($!)
done
status=0
for i in 0 1; do
  wait "${pids[$i]}" || status=1
  cat "$logs/$([ "$i" = 0 ] && echo win64 || echo win32)"
done
[ "$status" = 0 ] || exit 1

# The installer: per user, without administrator rights; the 64-bit programs on 64-bit Windows.
echo "== installer"
makensis -V2 -NOCD -INPUTCHARSET UTF8 -DVERSION="$version" -DWIN64=build-win64/stripped \
  -DWIN32=build-win32/stripped -DICON=build-win64/ui/kmscale.ico -DDOCUMENTS="$texts" \
  -DOUTFILE="$PWD/dist/kmscale-$version-setup.exe" packaging/windows/kmscale.nsi
echo "dist/kmscale-$version-setup.exe"
