#!/usr/bin/env bash
# Installs what is missing, builds kmscale and runs every test: once in a normal build, once built
# by clang with AddressSanitizer and UndefinedBehaviorSanitizer, once cross-built for 64-bit and
# 32-bit Windows and run under wine, once built for WebAssembly and run under node with the page in
# headless Chromium, and each fuzz target for a short while; every number printed for random
# sheets on exact ellipsoids is checked against mpmath. The parts that do not need each other run
# side by side as lanes (scripts/lanes.sh), each printed whole when it ends; a part of its own is
# one more `lane` line.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
source scripts/lanes.sh
# Nobody steps through the builds made here: without debug information they compile in half the
# time (the packages, stripped, are the same bytes either way).
export KMSCALE_DEBUG_INFO=NONE

echo "== format"
scripts/check-format.sh

# The exact ellipsoids are required here, so that their tests cannot be left out unnoticed.
linux_tests() {
  (cd build && ctest --output-on-failure --parallel "$jobs")
  scripts/fault-sweep.sh build
}

# At the sanitizers' customary -O1, with functions and lines for their stacks: at -O2 with full
# debug information the instrumented sources take over twice as long to compile. Built by clang,
# which compiles them in less than half GCC's time, and reads every source as a second compiler.
sanitized_tests() {
  CC=clang CXX=clang++ scripts/build.sh build-asan -DKMSCALE_SANITIZE=address,undefined \
    -DKMSCALE_BUILD_BENCH=OFF -DKMSCALE_GEOGRAPHICLIB=ON -DKMSCALE_DEBUG_INFO=LINES \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
  (cd build-asan && ctest --output-on-failure --parallel "$jobs")
}

# Each window test and the installer's have a wine prefix and a display of their own.
windows_tests() {
  scripts/test-windows.sh
  local version dir pids=() status=0
  version=$(scripts/project-version.sh)
  for dir in build-win64 build-win32; do
    scripts/test-windows-window.sh "$dir/ui/kmscale.exe" build/cli/kmscale-cli \
      >"$lanes_dir/window-$dir.log" 2>&1 &
    pids+=($!)
  done
  scripts/test-windows-installer.sh "dist/kmscale-$version-setup.exe" \
    >"$lanes_dir/installer.log" 2>&1 &
  pids+=($!)
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  for dir in build-win64 build-win32; do
    echo "== $dir/ui/kmscale.exe driven as a user would"
    cat "$lanes_dir/window-$dir.log"
  done
  echo "== the installer"
  cat "$lanes_dir/installer.log"
  return "$status"
}

fuzzing() {
  CC=clang CXX=clang++ scripts/build.sh build-fuzz -DKMSCALE_BUILD_FUZZ=ON \
    -DKMSCALE_DEBUG_INFO=LINES -DKMSCALE_SANITIZE=address,undefined -DKMSCALE_BUILD_TESTS=OFF \
    -DKMSCALE_BUILD_UI=OFF -DKMSCALE_BUILD_BENCH=OFF -DKMSCALE_GEOGRAPHICLIB=ON
  # The fuzz targets' includes, which no build with tests has targets to judge.
  cmake -DSOURCE="$PWD" -DRULES=build-fuzz/include_rules.txt -P cmake/check_layers.cmake
  fuzz/run.sh build-fuzz "${KMSCALE_FUZZ_SECONDS:-30}"
}

# Every build of the run takes its compilers from one pool, as many as there are cores.
share_jobs "$jobs"
lane build scripts/build.sh build -DKMSCALE_GEOGRAPHICLIB=ON
lane tests --after build linux_tests
lane exact-outputs --after build scripts/check-exact-outputs.py build/cli/kmscale-cli 16
lane software --after build scripts/test-software.sh
lane arm64 --after build scripts/test-arm64.sh
lane web --after build scripts/test-web.sh
lane sanitized sanitized_tests
lane windows-build scripts/build-windows.sh
lane windows-tests --after build,windows-build windows_tests
lane fuzzing fuzzing
wait_lanes
