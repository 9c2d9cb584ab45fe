#!/usr/bin/env bash
# Installs what is missing, builds kmscale and runs every test: once in a normal build, once built
# with AddressSanitizer and UndefinedBehaviorSanitizer, once cross-built for 64-bit and 32-bit
# Windows and run under wine, then each fuzz target for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

echo "== format"
scripts/check-format.sh

# The exact ellipsoids are required here, so that their tests cannot be left out unnoticed.
echo "== tests"
scripts/build.sh build -DKMSCALE_GEOGRAPHICLIB=ON
(cd build && ctest --output-on-failure --parallel "$jobs")
scripts/fault-sweep.sh build

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
scripts/build.sh build-asan -DKMSCALE_SANITIZE=address,undefined -DKMSCALE_BUILD_BENCH=OFF \
  -DKMSCALE_GEOGRAPHICLIB=ON
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
(cd build-asan && ctest --output-on-failure --parallel "$jobs")

echo "== Windows builds, tests under wine"
scripts/build-windows.sh
scripts/test-windows.sh
version=$(sed -n 's/^project(kmscale VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
for dir in build-win64 build-win32; do
  echo "== $dir/ui/kmscale.exe driven as a user would"
  scripts/test-windows-window.sh "$dir/ui/kmscale.exe" build/cli/kmscale-cli
done
echo "== the installer"
scripts/test-windows-installer.sh "dist/kmscale-$version-setup.exe"

echo "== fuzzing"
CC=clang CXX=clang++ scripts/build.sh build-fuzz -DKMSCALE_BUILD_FUZZ=ON \
  -DKMSCALE_SANITIZE=address,undefined -DKMSCALE_BUILD_TESTS=OFF -DKMSCALE_BUILD_UI=OFF \
  -DKMSCALE_BUILD_BENCH=OFF -DKMSCALE_GEOGRAPHICLIB=ON
fuzz/run.sh build-fuzz "${KMSCALE_FUZZ_SECONDS:-30}"
