#!/usr/bin/env bash
# kmscale-cli --sheets ended by SIGTERM and by SIGHUP while its workers save over older files: it
# ends with the signal, once the sheets under way are saved, without a summary; every file is the
# older one or the whole new one, and no hidden file of the writer's is left behind.
#
# Usage: series_interrupt_test.sh [EMULATOR] KMSCALE-CLI   (EMULATOR for a cross build's program)
set -euo pipefail
program=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
  echo "chart;south;north;west;east;scale;parallel"
  for ((i = 0; i < 400; i++)); do
    echo "B$i;$((i % 60)) 0 0;$((i % 60 + 1)) 0 0;10 0 0;11 0 0;20000;$((i % 60))"
  done
} >"$work/table.csv"

status=0
for signal in TERM HUP; do
  out=$work/$signal
  mkdir "$out"
  for ((i = 0; i < 400; i++)); do
    for extension in txt svg csv; do echo old >"$out/B$i.$extension"; done
  done
  "${program[@]}" --sheets "$work/table.csv" --output-folder "$out" --jobs 4 --decimal-mark , \
    >/dev/null 2>&1 &
  pid=$!
  # Until the first sheets are saved, so that the signal comes while others are.
  for ((wait = 0; wait < 500 && $(grep -L '^old$' "$out"/B*.csv | wc -l) < 4; wait++)); do
    sleep 0.01
  done
  kill -"$signal" "$pid"
  ended=0
  wait "$pid" || ended=$?
  expected=$((128 + $(kill -l "$signal")))
  if [ "$ended" -ne "$expected" ]; then
    echo "SIG$signal: status $ended, not $expected" >&2
    status=1
  fi
  hidden=$(find "$out" -mindepth 1 -maxdepth 1 -name '.*' -printf '%f\n')
  if [ -n "$hidden" ]; then
    echo "SIG$signal: hidden files left: $hidden" >&2
    status=1
  fi
  sheets=0
  for report in "$out"/*.txt; do
    base=${report%.txt}
    [ "$(cat "$report")" = old ] && [ "$(cat "$base.svg")" = old ] && [ "$(cat "$base.csv")" = old ] &&
      continue
    sheets=$((sheets + 1))
    # Each sheet saved whole: the report's last line (Windows-1251 "Проверил:"), the drawing's end tag,
    # and a table whose last line is complete.
    if [ "$(tail -c 11 "$report" | od -An -tx1 | tr -d ' \n')" != "cff0eee2e5f0e8eb3a0d0a" ] ||
      [ "$(tail -c 7 "$base.svg" 2>/dev/null)" != "</svg>" ] ||
      [ "$(tail -c 2 "$base.csv" 2>/dev/null | od -An -tx1 | tr -d ' \n')" != "0d0a" ]; then
      echo "SIG$signal: $(basename "$base") is not whole" >&2
      status=1
    fi
  done
  if [ "$sheets" -eq 0 ] || [ "$sheets" -ge 400 ]; then
    echo "SIG$signal: $sheets sheets saved; the signal did not come during the series" >&2
    status=1
  fi
  [ -e "$out/series.csv" ] && echo "SIG$signal: a summary was written" >&2 && status=1
  echo "SIG$signal: status $ended, $sheets whole sheets of 400"
done
exit $status
