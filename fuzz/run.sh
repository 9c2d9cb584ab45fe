#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a short while from the seed corpus kept in fuzz/corpus.
# New inputs and any crash go to a temporary folder, never into the repository. A report may
# have up to a million rows, which takes seconds in an instrumented build, so only an input that
# runs for two minutes counts as a hang.
# Usage: fuzz/run.sh BUILD_DIR [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
seconds=${2:-30}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for target in parse format report exact_report windows1251 svg csv command_line sheet_table; do
  mkdir -p "$work/$target"
  echo "fuzzing $target for ${seconds}s"
  if ! "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=120 -rss_limit_mb=2048 \
      -print_final_stats=0 -artifact_prefix="$work/" "$work/$target" "fuzz/corpus/$target" \
      >"$work/$target.log" 2>&1; then
    tail -n 40 "$work/$target.log"
    echo "fuzz target $target failed; the input that failed it:"
    for f in "$work"/crash-* "$work"/timeout-* "$work"/oom-*; do [ -e "$f" ] && od -A x -t x1z "$f" | head -20; done
    status=1
  else
    grep -E '^#[0-9]+.*DONE' "$work/$target.log" || tail -n 1 "$work/$target.log"
  fi
done
exit $status
