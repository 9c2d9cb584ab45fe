#!/usr/bin/env bash
# Measures the peak resident memory of kmscale-cli --sheets over a table of SHEETS sheets from pole
# to pole at 1:20000 (about 197800 rows each: the largest sheets the Earth has), on one worker and
# on SHEETS workers, side by side with a reference build in the same run (the build of main, say,
# or the same program when none is given), each run with a fresh output folder on a folder of the
# system's temporary files. Prints the peak of each (GNU time's maximum resident set size) and the
# ratio to the reference.
#
#   bench/series_memory_bench.sh [PATH_TO_KMSCALE_CLI [REFERENCE_KMSCALE_CLI [SHEETS]]]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/cli/kmscale-cli}
reference=${2:-$program}
sheets=${3:-64}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
table=$work/series.csv
{
  echo "chart;south;north;west;east;scale;parallel"
  for ((i = 0; i < sheets; i++)); do
    echo "P$i;-89 59 0;89 59 0;$((i % 170)) 0 0;$((i % 170 + 1)) 0 0;20000;0"
  done
} >"$table"

peak_kb() {  # PROGRAM JOBS: the peak resident memory of one run, in kB
  rm -rf "$work/out" && mkdir "$work/out"
  /usr/bin/time -f %M -o "$work/peak" "$1" --sheets "$table" --output-folder "$work/out" \
    --jobs "$2" --decimal-mark , >/dev/null
  cat "$work/peak"
}

printf '%-10s %14s %14s %8s\n' "--jobs" "program (MB)" "reference (MB)" "ratio"
for jobs in 1 "$sheets"; do
  ours=$(peak_kb "$program" "$jobs")
  theirs=$(peak_kb "$reference" "$jobs")
  awk -v j="$jobs" -v a="$ours" -v b="$theirs" \
    'BEGIN { printf "%-10s %14.1f %14.1f %8.3f\n", j, a / 1024, b / 1024, a / b }'
done
