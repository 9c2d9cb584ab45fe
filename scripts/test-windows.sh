#!/usr/bin/env bash
# Runs the tests of the Windows builds (made by scripts/build-windows.sh in build-win64 and
# build-win32) under wine: the calculation, the platform layer, kmscale-cli.exe as a process and
# the desktop program's windows (on a virtual display); beside them the same random sheets through
# the Linux build (build/) and both Windows builds, whose reports, drawings and tables must be the same
# bytes, and the sample tables of docs/ through --sheets of the three. One wine prefix for the
# run, made here by scripts/wine-prefix.sh and removed at the end; each test program is one ctest
# test, started through scripts/wine-run.sh; as many at once as there are cores, at most 8, or
# KMSCALE_JOBS.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${KMSCALE_JOBS:-$(nproc)}
[ "$jobs" -le 8 ] || jobs=8

WINEPREFIX=$(mktemp -d)
export WINEPREFIX
. scripts/wine-environment.sh
# The user's regional settings in the prefix follow the locale wine starts in: the full stop here,
# which the command-line tests take as the regional mark.
export LC_ALL=C.UTF-8
locked=$(mktemp -d)
small=$(mktemp -d)
# Wine starts that failed and were tried once more (scripts/wine-run.sh), listed at the end.
KMSCALE_WINE_RETRY_LOG=$(mktemp)
export KMSCALE_WINE_RETRY_LOG
finish() {
  if [ -s "$KMSCALE_WINE_RETRY_LOG" ]; then
    echo "wine starts tried a second time:"
    cat "$KMSCALE_WINE_RETRY_LOG"
  fi
  wineserver -k 2>/dev/null || true
  chattr -i "$locked" 2>/dev/null || true
  umount "$small" 2>/dev/null || true
  rm -rf "$WINEPREFIX" "$locked" "$small" "$KMSCALE_WINE_RETRY_LOG"
}
trap finish EXIT

scripts/wine-prefix.sh "$WINEPREFIX"

# A folder that allows no new file, even to the superuser, and holds a file that may be written:
# the writer's test of a save in place (platform/tests/windows/file_writer_test.cpp). Where the
# file system has no immutable folders that test is skipped.
echo "the previous report" >"$locked/report.txt"
if chattr +i "$locked" 2>/dev/null; then
  KMSCALE_LOCKED_FOLDER=$(winepath -w "$locked")
  export KMSCALE_LOCKED_FOLDER
else
  echo "no immutable folder here: the writer's test of a save in place is skipped" >&2
fi
# A disk too small for a report of a few megabytes: the writer's test of a failed save
# (platform/tests/windows/file_writer_test.cpp). Mounting it needs the superuser; elsewhere the test
# is skipped.
if mount -t tmpfs -o size=256k kmscale-small "$small" 2>/dev/null; then
  echo "the previous report" >"$small/report.txt"
  KMSCALE_SMALL_FOLDER=$(winepath -w "$small")
  export KMSCALE_SMALL_FOLDER
else
  echo "no small disk here: the writer's test of a failed save is skipped" >&2
fi
# winepath started wine without a display; the windows' tests need a wine started on one.
wineserver -w

# The comparison needs no display, but runs beside the tests in the same wine, so it is started on
# the display too.
if [ -x build/cli/kmscale-cli ]; then compare=yes; else compare=no; fi
xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" bash -s "$jobs" "$compare" <<'SESSION'
set -euo pipefail
if [ "$2" = yes ]; then
  log=$(mktemp)
  {
    # Every third on an exact ellipsoid, whose bits must be the same on every build too.
    KMSCALE_COMPARE_ELLIPSOIDS=1 scripts/compare-builds.sh "${KMSCALE_COMPARE_SHEETS:-40}" \
      build/cli/kmscale-cli \
      'scripts/wine-run.sh build-win64/cli/kmscale-cli.exe' \
      'scripts/wine-run.sh build-win32/cli/kmscale-cli.exe'
    scripts/compare-series.sh build/cli/kmscale-cli \
      'scripts/wine-run.sh build-win64/cli/kmscale-cli.exe' \
      'scripts/wine-run.sh build-win32/cli/kmscale-cli.exe'
  } >"$log" 2>&1 &
  comparison=$!
fi
status=0
for dir in build-win64 build-win32; do
  echo "== $dir under wine"
  (cd "$dir" && ctest --output-on-failure --parallel "$1") || status=1
done
echo "== the same sheets from the Linux, 64-bit Windows and 32-bit Windows builds"
if [ "$2" = yes ]; then
  wait "$comparison" || status=1
  cat "$log"
  rm -f "$log"
else
  echo "no Linux build in build/ to compare with (scripts/build.sh makes it)"
fi
exit "$status"
SESSION
