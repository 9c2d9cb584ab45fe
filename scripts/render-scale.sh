#!/usr/bin/env bash
# Draws the kilometre scale of a sheet and renders it to a PNG with Qt's SVG module: by default the
# default sheet into docs/scale.png, the picture in the README. Builds in build/ (or the folder in
# $KMSCALE_BUILD); further arguments go to kmscale-cli.
#
# Usage: scripts/render-scale.sh [OUT.png [kmscale-cli options...]]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/scale.png}
shift || true
dir=${KMSCALE_BUILD:-build}
scripts/build.sh "$dir" >/dev/null
svg=$(mktemp --suffix=.svg)
trap 'rm -f "$svg"' EXIT
"$dir/cli/kmscale-cli" --decimal-mark , --svg "$svg" "$@"
"$dir/cli/kmscale-render-svg" "$svg" "$out" "${KMSCALE_PIXELS_PER_MM:-4}"
echo "$out"
