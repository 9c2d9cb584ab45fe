#!/usr/bin/env bash
# Prints the version of kmscale: the one written in the project() line of the root CMakeLists.txt.
set -euo pipefail
sed -n 's/^project(kmscale VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt"
