#!/usr/bin/env bash
# Times the desktop program from its start to its first shown main window, on a virtual display:
# the program is started, and the window list is read every few milliseconds until the main
# window is visible. Prints each run and the best and median in milliseconds. A Windows program
# (.exe) is started under wine, in the prefix WINEPREFIX names.
#
#   bench/startup_bench.sh [PATH_TO_KMSCALE [RUNS]]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/ui/kmscale}
runs=${2:-5}

xvfb-run --auto-servernum --server-args="-screen 0 800x600x24" bash -s "$program" "$runs" <<'SESSION'
set -euo pipefail
program=$1
runs=$2
source bench/timing.sh
times=()
for ((run = 0; run <= runs; run++)); do
  start=$(now_us)
  if [[ $program == *.exe ]]; then wine "$program" 2>/dev/null & else "$program" 2>/dev/null & fi
  pid=$!
  until xdotool search --onlyvisible --name '^Километровый масштаб$' >/dev/null 2>&1; do
    sleep 0.005
    if (( $(now_us) - start > 30000000 )); then echo "no window after 30 s"; exit 1; fi
  done
  end=$(now_us)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  # The first run brings the program and its libraries into the cache and is not counted.
  (( run == 0 )) && continue
  times+=($((end - start)))
  echo "run $run: $(milliseconds "${times[-1]}") ms"
done
summarize_runs "${times[@]}"
SESSION
