#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a short while from the seed corpus kept in fuzz/corpus,
# side by side: as many targets at once as there are cores (or JOBS), each for the same SECONDS.
# New inputs go to a temporary folder, never into the repository. An input that fails a target is
# kept in BUILD_DIR/fuzz-findings/ and printed whole in hexadecimal. A report may have up to a
# million rows, which takes seconds in an instrumented build, so only an input that runs for two
# minutes counts as a hang.
# Usage: fuzz/run.sh BUILD_DIR [SECONDS [JOBS]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
seconds=${2:-30}
jobs=${3:-$(nproc)}
findings=$build/fuzz-findings
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$findings"
mkdir -p "$findings"

fuzz() {  # target
  local status=0
  mkdir -p "$work/$1"
  "$build/fuzz/$1_fuzz" -max_total_time="$seconds" -timeout=120 -rss_limit_mb=2048 \
    -print_final_stats=0 -artifact_prefix="$findings/$1-" "$work/$1" "fuzz/corpus/$1" \
    >"$work/$1.log" 2>&1 || status=$?
  echo "$status" >"$work/$1.status"
}

targets=(parse format report exact_report windows1251 svg csv command_line sheet_table)
echo "fuzzing ${#targets[@]} targets for ${seconds}s each, $jobs at a time"
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
  fuzz "$target" &
  running=$((running + 1))
done
wait

status=0
for target in "${targets[@]}"; do
  if [ "$(cat "$work/$target.status")" != 0 ]; then
    tail -n 40 "$work/$target.log"
    echo "fuzz target $target failed; the input that failed it:"
    for f in "$findings/$target"-*; do
      [ -e "$f" ] || continue
      echo "$f ($(wc -c <"$f") bytes):"
      od -A x -t x1z -v "$f"
    done
    status=1
  else
    echo "$target: $(grep -E '^#[0-9]+.*DONE' "$work/$target.log" || tail -n 1 "$work/$target.log")"
  fi
done
exit $status
