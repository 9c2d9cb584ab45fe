# shellcheck shell=bash
# The environment of every wine start in the scripts: no debugging output, and no offer to install
# Mono or Gecko, which none of the programs needs. Sourced by the scripts that start wine:
#   . "$(dirname "${BASH_SOURCE[0]}")/wine-environment.sh"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
