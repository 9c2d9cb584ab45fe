#!/usr/bin/env bash
# Measures the peak resident memory of kmscale-cli --sheets reading tables as large as a table may
# be (16 MiB), side by side with a reference build in the same run (the build of main, say, or the
# same program when none is given): a line of nothing but separators after the heading, a heading
# of separators after its names, one quoted field of 16 MiB (a chart number, which the summary
# then holds too), and a Windows-1251 table of 8 million one-letter Cyrillic fields (read as twice
# its bytes of UTF-8). Prints the peak of each (GNU time's maximum resident set size), as a
# multiple of the table's size too, and its time.
#
#   bench/table_memory_bench.sh [PATH_TO_KMSCALE_CLI [REFERENCE_KMSCALE_CLI]]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/cli/kmscale-cli}
reference=${2:-$program}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work" <<'TABLES'
import sys

folder = sys.argv[1]
size = 16 << 20
names = b"chart;south;north;west;east;scale;parallel"
tables = {
    "separators": names + b"\n" + b";" * (size - len(names) - 1),
    "heading": names + b";" * (size - len(names) - 1) + b"\n",
    "field": names + b"\n\"" + b"x" * (size - len(names) - 3) + b"\"",
}
# The Russian heading, and a line of 8 million one-letter Cyrillic fields: a sheet that fails.
heading = "НМК;Южная;Северная;Западная;Восточная;Масштаб;Главная параллель\r\n".encode("cp1251")
tables["windows-1251"] = heading + "Ж;".encode("cp1251") * ((size - len(heading)) // 2)
for name, table in tables.items():
    with open(f"{folder}/{name}.csv", "wb") as out:
        out.write(table)
TABLES

run() {  # PROGRAM TABLE: "peak_kB seconds" of one run
  rm -rf "$work/out" && mkdir "$work/out"
  /usr/bin/time -f "%M %e" -o "$work/measured" "$1" --sheets "$work/$2.csv" \
    --output-folder "$work/out" --decimal-mark , >/dev/null 2>&1 || true
  # The last line: a failing table adds one about its status before it.
  tail -n 1 "$work/measured"
}

printf '%-13s %9s | %12s %7s %7s | %12s %7s %7s\n' table "size (MB)" "program (MB)" "x size" time \
  "reference" "x size" time
for table in separators heading field windows-1251; do
  bytes=$(stat -c %s "$work/$table.csv")
  read -r ours oursTime < <(run "$program" "$table")
  read -r theirs theirsTime < <(run "$reference" "$table")
  awk -v t="$table" -v s="$bytes" -v a="$ours" -v b="$theirs" -v at="$oursTime" -v bt="$theirsTime" \
    'BEGIN { printf "%-13s %9.1f | %12.1f %7.2f %6.2fs | %12.1f %7.2f %6.2fs\n", t, s / 1e6,
             a / 1024, a * 1024 / s, at, b / 1024, b * 1024 / s, bt }'
done
