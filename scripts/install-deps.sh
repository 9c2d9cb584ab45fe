#!/usr/bin/env bash
# Installs every Debian package that building, running and testing kmscale needs, and nothing when
# all of them are present; with --run, only those that building and running the desktop program
# need (scripts/run.sh). Runs apt-get as root, or through sudo.
#
# Usage: scripts/install-deps.sh [--run]
set -euo pipefail

# The desktop program, built and run.
run_packages=(
  build-essential cmake pkg-config          # the tool chain
  libcli11-dev                              # command-line options (the tool is configured with it)
  qt6-base-dev qt6-svg-dev                  # the desktop program; its icon rendered from SVG
  qt6-translations-l10n                     # Qt's own texts in the user's language
  fonts-liberation2                         # a sans-serif with good Cyrillic for the windows
  libxcb1-dev                               # the window manager's hints, straight to the X server
  locales                                   # a Russian locale to run it in
)

# Everything else: the tests, the benchmarks, the packages and the other platforms' builds.
packages=(
  "${run_packages[@]}"
  libgtest-dev libbenchmark-dev             # tests, benchmarks
  libgeographiclib-dev                      # the exact ellipsoids' reference in tests, benchmarks
  python3-mpmath                            # the scripts that make the tables, series and constants
  unicode-data                              # Unicode's case data, for the table of case keys
  clang libclang-rt-14-dev                  # sanitizer build and fuzzers
  clang-format git                          # the format check over the tracked sources
  shellcheck                                # and over the shell scripts
  libexpat1-dev                             # the drawing's fuzzer reads the SVG back as XML
  fonts-dejavu-core                         # the drawing's labels
  xvfb xauth                                # the window under a virtual display: screenshots, a test
  xdotool                                   # pressing Compute there
  openbox x11-utils                         # a window manager that frames the windows, for a test
  help2man                                  # the manual page of kmscale-cli, from its --help
  dpkg-dev file                             # the Debian package: dpkg-shlibdeps, and file for CPack
  desktop-file-utils appstream              # checking the desktop entry and the AppStream metadata
  man-db lintian                            # checking the manual pages and the package
  g++-mingw-w64-x86-64-posix                # the Windows builds, 64-bit and 32-bit (the -posix
  g++-mingw-w64-i686-posix                  #   thread model, which GoogleTest needs)
  wine wine64 wine32:i386                   # running the Windows builds' tests
  zip                                       # the Windows packages
  e2fsprogs                                 # chattr: a folder refusing new files, for a writer test
  nsis librsvg2-bin icoutils                # the Windows installer; the program's icon as .ico
  g++-aarch64-linux-gnu qemu-user           # the ARM64 build, and running its tests
  emscripten nodejs                         # the WebAssembly build, and running its tests
  chromium                                  # the page's tests, in a headless browser
)

case ${1:-} in
  --run) packages=("${run_packages[@]}") ;;
  "") ;;
  *)
    echo "usage: $0 [--run]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
# npm comes with some builds of nodejs and is a package of its own in Debian's.
command -v npm >/dev/null || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
# wine32 is a package of the i386 architecture, which apt offers only once dpkg knows it.
if [[ " ${missing[*]} " == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo[@]}" dpkg --add-architecture i386
fi
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "${missing[@]}"
