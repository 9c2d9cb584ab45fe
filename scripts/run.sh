#!/usr/bin/env bash
# Installs what the desktop program needs, builds it and starts it as its users run it: under
# Russian regional settings, whose decimal mark is the comma the default texts are written with. A
# system without the locale ru_RU.UTF-8 (a fresh Debian has only C.UTF-8) gets it compiled into
# build/locale, for this program alone.
#
# Only the program is built, in build/, without the tests and benchmarks (scripts/build.sh and
# scripts/test.sh build those in the same folder, over the same objects) and, in a new folder,
# without debug information; the compiler's output goes to build/run-build.log, shown when the
# build fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --run
export KMSCALE_DEBUG_INFO=${KMSCALE_DEBUG_INFO:-NONE}
jobs=${KMSCALE_JOBS:-$(nproc)}
log=build/run-build.log
mkdir -p build
echo "Building the desktop program in build/ ..."
if ! {
  cmake -S . -B build -DKMSCALE_WERROR=ON -DKMSCALE_BUILD_TESTS=OFF -DKMSCALE_BUILD_BENCH=OFF &&
    cmake --build build --target kmscale --parallel "$jobs"
} >"$log" 2>&1; then
  tail -n 30 "$log" >&2
  echo "The build failed: its whole output is in $log" >&2
  exit 1
fi
if ! locale -a | grep -qix 'ru_RU\.utf-\?8'; then
  locales=$PWD/build/locale
  if [ ! -f "$locales/ru_RU.UTF-8/LC_NUMERIC" ]; then
    mkdir -p "$locales"
    localedef -i ru_RU -f UTF-8 "$locales/ru_RU.UTF-8"
  fi
  export LOCPATH=$locales
fi
exec env LC_ALL=ru_RU.UTF-8 build/ui/kmscale
