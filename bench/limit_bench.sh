#!/usr/bin/env bash
# Times kmscale-cli -o on the large sheet (1:20000, 0° to 80°, about 89000 rows) against the limit
# program bench/raw_limit.c (the same rows on plain long double, printed with printf), the two runs
# taking turns so that both see the same machine. Prints each pair, both medians and the ratio of
# kmscale-cli's median to the limit's.
#
#   bench/limit_bench.sh [BUILD-FOLDER [RUNS]]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-release}
runs=${2:-11}

source bench/timing.sh

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cli=("$dir/cli/kmscale-cli" --scale 20000 --south 0 0 0 --north 80 0 0 --decimal-mark ,
  -o "$folder/report.txt")
limit=("$dir/bench/raw_limit" "$folder/limit.txt")

# Once each untimed, so that every timed run finds the programs in the cache.
"${cli[@]}"
"${limit[@]}"

elapsed() {  # command...: its time in microseconds
  local start
  start=$(now_us)
  "$@"
  echo $(($(now_us) - start))
}

cli_times=()
limit_times=()
for ((run = 1; run <= runs; run++)); do
  cli_times+=("$(elapsed "${cli[@]}")")
  limit_times+=("$(elapsed "${limit[@]}")")
  echo "run $run: kmscale-cli $(milliseconds "${cli_times[-1]}") ms," \
    "limit $(milliseconds "${limit_times[-1]}") ms"
done
median_of() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
cli_median=$(median_of "${cli_times[@]}")
limit_median=$(median_of "${limit_times[@]}")
echo "median kmscale-cli $(milliseconds "$cli_median") ms, limit $(milliseconds "$limit_median") ms," \
  "ratio $(awk -v a="$cli_median" -v b="$limit_median" 'BEGIN { printf "%.2f", a / b }')"
