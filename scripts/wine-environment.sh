# shellcheck shell=bash
# The environment of every wine start in the scripts: no debugging output, and no offer to install
# Mono or Gecko, which none of the programs needs. Sourced by the scripts that start wine:
#   . "$(dirname "${BASH_SOURCE[0]}")/wine-environment.sh"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# The wine loader that runs the given program: a 64-bit program straight through the 64-bit loader,
# as a user of Debian's wine64 runs it, since Debian's `wine` starts the 32-bit loader first, which
# for a 64-bit program only starts the 64-bit one (about 0.15 s of every start here); anything else
# (a 32-bit program, a wine program such as reg) through `wine`. Where the 64-bit loader is not
# in Debian's place, `wine` for everything.
#   "$(wine_loader PROGRAM.exe)" PROGRAM.exe ARGUMENTS...
wine_loader() {
  local wine64=/usr/lib/wine/wine64 header machine
  if [ -x "$wine64" ] && [ -f "$1" ] && [ "$(head -c2 "$1")" = MZ ]; then
    # The PE header's offset at byte 60; its machine follows the four bytes "PE\0\0" there.
    header=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
    machine=$(od -An -tx2 -j$((header + 4)) -N2 "$1" | tr -d ' ')
    if [ "$machine" = 8664 ]; then
      echo "$wine64"
      return
    fi
  fi
  echo wine
}
