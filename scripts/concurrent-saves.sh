#!/usr/bin/env bash
# 50 kmscale-cli saving one file at once, round after round, on a file with two hard links (written
# in place, under the lock) and on a plain file (replaced by a complete new file). The writers
# save two reports of different lengths; after each round the file must be exactly one of them.
#
# Usage: scripts/concurrent-saves.sh [ROUNDS] [WRITERS] [BUILD-DIR]   (default 100, 50, build/)
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
rounds=${1:-100}
writers=${2:-50}
cli=$(realpath "${3:-build}")/cli/kmscale-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
short=(--decimal-mark , --scale 50000)
long=(--decimal-mark , --scale 25000)
"$cli" "${short[@]}" -o "$work/short.txt" && "$cli" "${long[@]}" -o "$work/long.txt" || exit 1
for kind in linked plain; do
  damaged=0
  failed=0
  for ((round = 1; round <= rounds; round++)); do
    rm -f "$work/report.txt" "$work/link.txt"
    cp "$work/long.txt" "$work/report.txt"
    [ "$kind" = linked ] && ln "$work/report.txt" "$work/link.txt"
    pids=()
    for ((w = 0; w < writers; w++)); do
      if ((w % 2)); then args=("${short[@]}"); else args=("${long[@]}"); fi
      "$cli" "${args[@]}" -o "$work/report.txt" 2>>"$work/errors" &
      pids+=($!)
    done
    for pid in "${pids[@]}"; do wait "$pid" || failed=$((failed + 1)); done
    cmp -s "$work/report.txt" "$work/short.txt" || cmp -s "$work/report.txt" "$work/long.txt" ||
      damaged=$((damaged + 1))
  done
  echo "$kind: $rounds rounds of $writers writers, $damaged damaged files, $failed writers failed"
done
