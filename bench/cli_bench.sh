#!/usr/bin/env bash
# Times the whole kmscale-cli process for a report of about 89000 rows (1:20000, 0° to 80°) saved
# with -o to a file in a temporary folder: start-up, the calculation, the number texts, the
# Windows-1251 conversion and the write. Prints each run and the best and median in milliseconds.
#
#   bench/cli_bench.sh [PATH_TO_KMSCALE_CLI [RUNS]]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/cli/kmscale-cli}
runs=${2:-10}

source bench/timing.sh

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
arguments=(--scale 20000 --south 0 0 0 --north 80 0 0 --decimal-mark , -o "$folder/report.txt")

"$program" "${arguments[@]}"  # once untimed, so every timed run finds the program in the cache
echo "report: $(wc -l <"$folder/report.txt") lines, $(wc -c <"$folder/report.txt") bytes"

times=()
for ((run = 1; run <= runs; run++)); do
  start=$(now_us)
  "$program" "${arguments[@]}"
  times+=($(($(now_us) - start)))
  echo "run $run: $(milliseconds "${times[-1]}") ms"
done
summarize_runs "${times[@]}"
