#!/usr/bin/env bash
# Times kmscale-cli --sheets over a table of 200 sheets on every core against the same table on one
# worker, in one run, each timed RUNS times by turns with a fresh output folder; prints the best
# and median of each, and the speed-up of the best times with the number of cores.
#
# Each sheet is 1:20000 over DEGREES of latitude (1 unless told: about 1100 rows, a sheet whose
# report, drawing and table take some milliseconds to compute and as long again to save, each file
# synced to the disk as every save is; over 8 degrees, about 8900 rows, the computing outweighs the
# syncs).
#
#   bench/series_bench.sh [PATH_TO_KMSCALE_CLI [RUNS [DEGREES]]]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/cli/kmscale-cli}
runs=${2:-3}
span=${3:-1}
cores=$(nproc)

source bench/timing.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
table=$work/series.csv
{
  echo "chart;south;north;west;east;scale;parallel"
  for ((i = 0; i < 200; i++)); do
    south=$((i % 60))
    echo "B$i;$south 0 0;$((south + span)) 0 0;$((i % 170)) 0 0;$((i % 170 + 1)) 0 0;20000;$south"
  done
} >"$table"

time_once() {  # JOBS: the microseconds of one run with a fresh output folder
  local start
  rm -rf "$work/out" && mkdir "$work/out"
  start=$(now_us)
  "$program" --sheets "$table" --output-folder "$work/out" --jobs "$1" --decimal-mark , >/dev/null
  echo $(($(now_us) - start))
}

# Once untimed, so that every timed run finds the program and the table in the cache.
time_once 1 >/dev/null
echo "table: 200 sheets of $span degrees, $(($(find "$work/out" -mindepth 1 -maxdepth 1 | wc -l) - 1)) files, $(du -sh "$work/out" | cut -f1)"
# The two by turns, so that a change in the machine's load meanwhile falls on both alike.
parallel=()
serial=()
for ((run = 1; run <= runs; run++)); do
  parallel+=("$(time_once "$cores")")
  serial+=("$(time_once 1)")
done
best() { printf '%s\n' "$@" | sort -n | head -1; }
echo "--jobs $cores: $(summarize_runs "${parallel[@]}")"
echo "--jobs 1: $(summarize_runs "${serial[@]}")"
p=$(best "${parallel[@]}")
s=$(best "${serial[@]}")
printf "speed-up on %s cores: %d.%02d (best against best)\n" "$cores" $((s * 100 / p / 100)) $((s * 100 / p % 100))
