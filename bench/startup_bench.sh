#!/usr/bin/env bash
# Times the desktop program from its start to its first shown main window, on a virtual display:
# the program is started, and the window list is read every few milliseconds until the main
# window is visible. Prints each run and the best and median in milliseconds. A Windows program
# (.exe) is started under wine, in the prefix WINEPREFIX names.
#
# Given a reference program with a window of the same title (bench/bare_window.cpp, a bare Qt
# window with the same kinds of controls), the two take turns on the same display and the median
# of the program over the reference's is printed as well.
#
#   bench/startup_bench.sh [PATH_TO_KMSCALE [RUNS [REFERENCE]]]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/ui/kmscale}
runs=${2:-5}
reference=${3:-}

xvfb-run --auto-servernum --server-args="-screen 0 800x600x24" \
  bash -s "$program" "$runs" "$reference" <<'SESSION'
set -euo pipefail
program=$1
runs=$2
reference=$3
source bench/timing.sh

# The microseconds from the start of a program to its first shown main window.
startup() {
  local start end pid
  start=$(now_us)
  if [[ $1 == *.exe ]]; then wine "$1" 2>/dev/null & else "$1" 2>/dev/null & fi
  pid=$!
  until xdotool search --onlyvisible --name '^Километровый масштаб$' >/dev/null 2>&1; do
    sleep 0.005
    if (( $(now_us) - start > 30000000 )); then echo "no window after 30 s" >&2; exit 1; fi
  done
  end=$(now_us)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  # The window gone before the next start, so that it cannot be taken for the next one's.
  while xdotool search --onlyvisible --name '^Километровый масштаб$' >/dev/null 2>&1; do
    sleep 0.005
  done
  echo $((end - start))
}

times=()
reference_times=()
for ((run = 0; run <= runs; run++)); do
  time=$(startup "$program")
  [ -n "$reference" ] && reference_time=$(startup "$reference")
  # The first run brings the programs and their libraries into the cache and is not counted.
  (( run == 0 )) && continue
  times+=("$time")
  if [ -n "$reference" ]; then
    reference_times+=("$reference_time")
    echo "run $run: $(milliseconds "$time") ms, reference $(milliseconds "$reference_time") ms"
  else
    echo "run $run: $(milliseconds "$time") ms"
  fi
done
summarize_runs "${times[@]}"
if [ -n "$reference" ]; then
  echo "reference: $(summarize_runs "${reference_times[@]}")"
  median_of() { printf '%s\n' "$@" | sort -n | sed -n "$(($# / 2 + 1))p"; }
  echo "ratio of the medians $(awk -v a="$(median_of "${times[@]}")" \
    -v b="$(median_of "${reference_times[@]}")" 'BEGIN { printf "%.2f", a / b }')"
fi
SESSION
