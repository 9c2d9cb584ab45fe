#!/usr/bin/env bash
# kmscale-cli --sheets ended by SIGINT, SIGTERM and SIGHUP while its workers save over older
# files: it ends with the signal once the sheets under way are saved, after a summary (printed and
# in series.csv) that says "saved" of exactly the sheets whose files are this run's; every file is
# the older one or the whole new one, and no hidden file of the writer's is left behind.
#
# A Windows build's kmscale-cli.exe is run under wine, which hands SIGINT to a console program as
# Ctrl+C: there the series ends the same way, with the status of a program that Ctrl+C ended
# (STATUS_CONTROL_C_EXIT, 0xC000013A, of which the status keeps the low byte).
#
# Usage: series_interrupt_test.sh [EMULATOR] KMSCALE-CLI   (EMULATOR for a cross build's program)
set -euo pipefail
# Job control, so that a program started in the background takes SIGINT as one in the foreground
# does, rather than ignoring it.
set -m
program=("$@")
signals=(INT TERM HUP)
if [[ ${program[-1]} == *.exe ]]; then
  # shellcheck source=scripts/wine-environment.sh
  . "$(dirname "$0")/../../scripts/wine-environment.sh"
  program=("$(wine_loader "${program[-1]}")" "${program[-1]}")
  signals=(INT)
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
  echo "chart;south;north;west;east;scale;parallel"
  for ((i = 0; i < 400; i++)); do
    echo "B$i;$((i % 60)) 0 0;$((i % 60 + 1)) 0 0;10 0 0;11 0 0;20000;$((i % 60))"
  done
} >"$work/table.csv"

status=0
for signal in "${signals[@]}"; do
  out=$work/$signal
  mkdir "$out"
  for ((i = 0; i < 400; i++)); do
    for extension in txt svg csv; do echo old >"$out/B$i.$extension"; done
  done
  # An earlier run's summary, which says "saved" of every sheet.
  {
    printf '\xEF\xBB\xBFline;chart;rows;length (cm);height (cm);status\r\n'
    for ((i = 0; i < 400; i++)); do printf '%s;B%s;1;1;1;saved\r\n' $((i + 2)) $i; done
  } >"$out/series.csv"
  "${program[@]}" --sheets "$work/table.csv" --output-folder "$out" --jobs 4 --decimal-mark , \
    >"$work/$signal.out" 2>"$work/$signal.err" &
  pid=$!
  # Until the first sheets are saved, so that the signal comes while others are.
  for ((wait = 0; wait < 500 && $(grep -sL '^old$' "$out"/B*.csv | wc -l) < 4; wait++)); do
    sleep 0.01
  done
  kill -"$signal" "$pid"
  ended=0
  wait "$pid" || ended=$?
  expected=$((128 + $(kill -l "$signal")))
  [[ ${program[-1]} == *.exe ]] && expected=$((0xC000013A & 0xFF))
  if [ "$ended" -ne "$expected" ]; then
    echo "SIG$signal: status $ended, not $expected" >&2
    status=1
  fi
  # The writer's files of its own, hidden (".B1.txt.Ab12Cd") or beside the target on Windows
  # ("~B1.txt.0123456789abcdef.tmp"): none may be left behind.
  left=$(find "$out" -mindepth 1 -maxdepth 1 ! -name 'B*.txt' ! -name 'B*.svg' ! -name 'B*.csv' \
    ! -name series.csv -printf '%f\n')
  if [ -n "$left" ]; then
    echo "SIG$signal: files of the writer left: $left" >&2
    status=1
  fi
  sheets=0
  new=" "
  for report in "$out"/*.txt; do
    base=${report%.txt}
    [ "$(cat "$report")" = old ] && [ "$(cat "$base.svg")" = old ] && [ "$(cat "$base.csv")" = old ] &&
      continue
    sheets=$((sheets + 1))
    new+="$(basename "$base") "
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
  # The summary in series.csv, a line a sheet of the table, "saved" of the new sheets alone.
  lines=0
  untrue=0
  while IFS=';' read -r line chart _ _ _ state; do
    lines=$((lines + 1))
    saved=$([ "$state" = saved ] && echo yes || echo no)
    present=$([[ $new == *" $chart "* ]] && echo yes || echo no)
    if [ "$saved" != "$present" ]; then
      untrue=$((untrue + 1))
      [ "$untrue" -eq 1 ] &&
        echo "SIG$signal: series.csv says '$state' of $chart (line $line), whose files are new: $present" >&2
    fi
  done < <(tail -c +4 "$out/series.csv" 2>/dev/null | tr -d '\r' | tail -n +2)
  if [ "$untrue" -gt 0 ]; then
    echo "SIG$signal: series.csv is wrong about $untrue sheets" >&2
    status=1
  fi
  if [ "$lines" -ne 400 ]; then
    echo "SIG$signal: series.csv has $lines sheets, not 400" >&2
    status=1
  fi
  printed=$(grep -c ' saved$' "$work/$signal.out" || true)
  if [ "$printed" -ne "$sheets" ]; then
    echo "SIG$signal: the printed summary says 'saved' of $printed sheets, not $sheets" >&2
    status=1
  fi
  echo "SIG$signal: status $ended, $sheets whole sheets of 400, a summary of $lines"
done
exit $status
