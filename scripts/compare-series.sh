#!/usr/bin/env bash
# Runs the sample tables of docs/ through --sheets of two or more builds of kmscale-cli and compares
# every file they save (each sheet's report, drawing and table, and series.csv), their summaries on
# standard output and their exit statuses, byte for byte. Each build runs in a folder of its own,
# with the table and the output folder given as relative paths, so that a build under wine gets
# the same arguments. Exits 1 if anything differs, the work folder kept then.
#
# Usage: scripts/compare-series.sh 'COMMAND-A' 'COMMAND-B' ...
#   e.g. scripts/compare-series.sh build/cli/kmscale-cli \
#          'scripts/wine-run.sh build-win64/cli/kmscale-cli.exe'
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
work=$(mktemp -d)
status=0
tables=("series-okhotsk.csv ," "series-hemispheres.csv .")
commands=("$@")
b=0
for command in "$@"; do
  mkdir "$work/$b"
  for entry in "${tables[@]}"; do
    table=${entry% *}
    mark=${entry#* }
    cp "docs/$table" "$work/$b/$table"
    mkdir "$work/$b/${table%.csv}"
    # The command's words split as the shell would; its relative paths are the repository's.
    (cd "$work/$b" && eval "$(sed -E "s#(^| )([^ /-][^ ]*/)#\1$root/\2#g" <<<"$command")" \
      --sheets "$table" \
      --output-folder "${table%.csv}" --jobs 4 --decimal-mark "$mark" \
      >"${table%.csv}.out" 2>"${table%.csv}.err"; echo "$?" >"${table%.csv}.status") || true
  done
  b=$((b + 1))
done
for ((i = 1; i < b; i++)); do
  if ! diff -r "$work/0" "$work/$i" >"$work/diff-$i" 2>&1; then
    echo "--sheets of '${commands[0]}' and of '${commands[i]}' differ:" >&2
    head -20 "$work/diff-$i" >&2
    status=1
  fi
done
sheets=$(find "$work/0"/series-*/ -maxdepth 1 -name '*.txt' 2>/dev/null | wc -l || true)
if [ "$status" -eq 0 ]; then
  echo "--sheets: the same $sheets sheets' files, summaries and statuses from $b builds"
  rm -rf "$work"
else
  echo "kept: $work" >&2
fi
exit $status
