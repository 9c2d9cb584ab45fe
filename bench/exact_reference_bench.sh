#!/usr/bin/env bash
# Times kmscale-cli on the large sheet (1:20000, 0° to 80°, about 89000 rows) on the exact WGS 84
# against the same program built from another revision (main by default), the two taking turns so
# that both see the same machine: the report (-o), the table (--csv), the drawing (--svg) and the
# three at once. The reference is built once, optimised, from the revision's files alone, in
# build-exact-reference/ (rebuilt when the revision moves). Prints each pair, both medians and the
# ratio of this build's median to the reference's.
#
#   bench/exact_reference_bench.sh [BUILD-FOLDER [REVISION [RUNS]]]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-release}
revision=${2:-main}
runs=${3:-11}

source bench/timing.sh

reference=build-exact-reference
commit=$(git rev-parse "$revision")
if [ "$(cat "$reference/commit" 2>/dev/null)" != "$commit" ]; then
  rm -rf "$reference"
  mkdir -p "$reference/src"
  git archive "$commit" | tar -x -C "$reference/src"
  (cd "$reference/src" && scripts/build.sh ../build -DCMAKE_BUILD_TYPE=Release \
    -DKMSCALE_BUILD_TESTS=OFF -DKMSCALE_BUILD_UI=OFF -DKMSCALE_BUILD_BENCH=OFF \
    -DKMSCALE_DEBUG_INFO=NONE >/dev/null)
  echo "$commit" >"$reference/commit"
fi

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
sheet=(--ellipsoid wgs84 --scale 20000 --south 0 0 0 --north 80 0 0 --decimal-mark ,)

elapsed() {  # command...: its time in microseconds
  local start
  start=$(now_us)
  "$@"
  echo $(($(now_us) - start))
}
median_of() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }

for outputs in "-o report.txt" "--csv table.csv" "--svg drawing.svg" \
  "-o report.txt --csv table.csv --svg drawing.svg"; do
  read -r -a files <<<"$outputs"
  for ((i = 1; i < ${#files[@]}; i += 2)); do files[i]="$folder/${files[i]}"; done
  this=("$dir/cli/kmscale-cli" "${sheet[@]}" "${files[@]}")
  before=("$reference/build/cli/kmscale-cli" "${sheet[@]}" "${files[@]}")
  # Once each untimed, so that every timed run finds the programs in the cache.
  "${this[@]}"
  "${before[@]}"
  this_times=()
  before_times=()
  for ((run = 1; run <= runs; run++)); do
    this_times+=("$(elapsed "${this[@]}")")
    before_times+=("$(elapsed "${before[@]}")")
  done
  this_median=$(median_of "${this_times[@]}")
  before_median=$(median_of "${before_times[@]}")
  echo "$outputs: this build $(milliseconds "$this_median") ms," \
    "${revision} $(milliseconds "$before_median") ms," \
    "ratio $(awk -v a="$this_median" -v b="$before_median" 'BEGIN { printf "%.2f", a / b }')"
done
