#!/usr/bin/env bash
# Installs what is missing, makes an optimised build in build-release and runs every benchmark:
# the calculation per row (the classical series and an exact ellipsoid), the number formats, the
# report of about 89000 rows without and with the window, the conversion to Windows-1251, the
# software extended's operations beside the x87's, the command-line tool's whole process and its
# time over the limit program bench/raw_limit.c, on an exact ellipsoid over main's build and on the
# software arithmetic (build-software-release) over the x87 build, a series of 200 sheets on every
# core and on one, the desktop program's start-up, the page against kmscale-cli, the report area
# and start-up of the Win32 window under wine, and kmscale-cli.exe under wine against the Linux
# build. Ends with a short table of the figures.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build-release -DCMAKE_BUILD_TYPE=Release -DKMSCALE_BUILD_BENCH=ON -DKMSCALE_BUILD_TESTS=OFF \
  -DKMSCALE_GEOGRAPHICLIB=ON
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

run_benchmark() {  # name of the benchmark program, the folder it is built in
  echo "== $1"
  QT_QPA_PLATFORM=offscreen "build-release/$2/$1" --benchmark_out="$results/$1.csv" \
    --benchmark_out_format=csv
}
run_benchmark calc_bench bench
run_benchmark report_bench bench
run_benchmark datum_bench bench
run_benchmark conversion_bench bench
run_benchmark soft_extended_bench bench
run_benchmark ui_compute_bench ui
echo "== kmscale-cli, whole process"
bench/cli_bench.sh build-release/cli/kmscale-cli 10 | tee "$results/cli.txt"
echo "== kmscale-cli --sheets, 200 sheets on every core and on one"
bench/series_bench.sh build-release/cli/kmscale-cli 3 | tee "$results/series.txt"
bench/series_bench.sh build-release/cli/kmscale-cli 3 8 | tee "$results/series-8.txt"
echo "== kmscale-cli --sheets, peak memory of 64 sheets from pole to pole on one worker and on 64"
bench/series_memory_bench.sh build-release/cli/kmscale-cli | tee "$results/series-memory.txt"
echo "== kmscale-cli --sheets, peak memory of reading tables of 16 MiB"
bench/table_memory_bench.sh build-release/cli/kmscale-cli | tee "$results/table-memory.txt"
echo "== kmscale-cli against the limit: the same rows in plain long double and printf"
bench/limit_bench.sh build-release 11 | tee "$results/limit.txt"
echo "== kmscale-cli on the software arithmetic against the x87 build"
scripts/build.sh build-software-release -DCMAKE_BUILD_TYPE=Release -DKMSCALE_ARITHMETIC=SOFTWARE \
  -DKMSCALE_BUILD_UI=OFF -DKMSCALE_BUILD_TESTS=OFF -DKMSCALE_BUILD_BENCH=OFF
bench/software_bench.sh 11 | tee "$results/software.txt"
echo "== kmscale-cli on the exact WGS 84 against main's build: the report, the table, the drawing"
bench/exact_reference_bench.sh build-release main 11 | tee "$results/exact.txt"
echo "== kmscale, start-up to the first shown window"
bench/startup_bench.sh build-release/ui/kmscale 9 build-release/bench/bare_window |
  tee "$results/startup.txt"
echo "== the page against kmscale-cli: the large sheet, the ready time, the sizes"
bench/web_bench.sh build-release/cli/kmscale-cli 5 | tee "$results/web.txt"
echo "== the report area, the same benchmark on each backend"
QT_QPA_PLATFORM=offscreen build-release/ui/ui_report_area_bench 5 | tee "$results/area-qt.txt"
# The Windows programs as they are shipped (the cross builds' own optimised build type).
scripts/build-windows.sh >/dev/null
bench/windows_bench.sh build-win64 5 | tee "$results/windows.txt"
echo "== kmscale-cli.exe under wine against the Linux build: saved, and printed to each kind of output"
# Against build-release, a kmscale-cli.exe of the same build type, so that the ratio measures the
# platform rather than two optimisation levels (the cross builds' RelWithDebInfo is -O2, Release
# -O3, which alone costs the calculation about 30 % more time on either system).
cmake -S . -B build-win64-release -DCMAKE_TOOLCHAIN_FILE=cmake/windows-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DKMSCALE_WERROR=ON -DKMSCALE_BUILD_UI=OFF -DKMSCALE_BUILD_TESTS=OFF \
  -DKMSCALE_BUILD_BENCH=OFF -DKMSCALE_GEOGRAPHICLIB=OFF >/dev/null
cmake --build build-win64-release --parallel "${KMSCALE_JOBS:-$(nproc)}" --target kmscale-cli \
  >/dev/null
bench/windows_cli_bench.sh build-win64-release/cli/kmscale-cli.exe build-release/cli/kmscale-cli 5 |
  tee "$results/windows-cli.txt"

# The figure of one benchmark from its CSV: the real time per iteration in the given unit, or, with
# "per-item", microseconds per item (row) from its items per second.
figure() {  # program, benchmark name, unit or per-item
  awk -F, -v name="\"$2\"" -v want="$3" '
    $1 == name {
      if (want == "per-item") { printf "%.2f us", 1e6 / $7; exit }
      t = $3; u = $5
      if (u == "ns" && want == "us") t /= 1e3
      if (u == "ns" && want == "ms") t /= 1e6
      if (u == "us" && want == "ms") t /= 1e3
      printf "%.1f %s", t, want; exit
    }' "$results/$1.csv"
}
median() { sed -n 's/.*median \([0-9.]*\) ms.*/\1 ms/p' "$results/$1.txt" | sed -n "${2:-1}p"; }

echo
echo "| what | figure |"
echo "|---|---|"
echo "| one row of the scale, checked extended | $(figure calc_bench BM_LargeSheet per-item) |"
echo "| one row, the same formulas on unchecked long double | $(figure calc_bench BM_LargeSheetRawLongDouble per-item) |"
echo "| one row on WGS 84, exact | $(figure datum_bench BM_LargeSheetExact per-item) |"
echo "| one row on WGS 84, GeographicLib in double (the reference) | $(figure datum_bench BM_LargeSheetGeographicLib per-item) |"
echo "| FormatFixed, one cell | $(figure report_bench BM_FormatFixed ns) |"
echo "| FormatGeneral, one value | $(figure report_bench BM_FormatGeneral ns) |"
echo "| report of 88863 lines, no window | $(figure report_bench BM_ReportLargeSheet ms) |"
echo "| the same sheet's report on WGS 84, exact | $(figure datum_bench BM_ReportLargeSheetExact ms) |"
echo "| the same on GeographicLib's WGS 84 | $(figure datum_bench BM_ReportLargeSheetGeographicLib ms) |"
echo "| the same report into the report area | $(figure ui_compute_bench BM_ComputeIntoReportArea ms) |"
echo "| kmscale-cli -o, the same report, whole process (median) | $(median cli) |"
echo "| kmscale-cli --sheets, 200 sheets of 1 degree, all cores against one | $(sed -n 's/^speed-up on \(.*\) (.*/\1/p' "$results/series.txt") |"
echo "| kmscale-cli --sheets, 200 sheets of 8 degrees, all cores against one | $(sed -n 's/^speed-up on \(.*\) (.*/\1/p' "$results/series-8.txt") |"
echo "| kmscale-cli -o over the limit program, medians side by side | $(sed -n 's/.*ratio \([0-9.]*\)$/\1 x/p' "$results/limit.txt") |"
echo "| kmscale-cli -o on the software arithmetic over the x87 build, medians side by side | $(sed -n 's/^build-software-release.*, \([0-9.]*\) x the first$/\1 x/p' "$results/software.txt") |"
echo "| kmscale-cli -o, --csv and --svg on the exact WGS 84 over main's, medians side by side | $(sed -n 's/^-o report.txt --csv.*ratio \([0-9.]*\)$/\1 x/p' "$results/exact.txt") |"
echo "| kmscale, start to first shown window (median) | $(median startup) |"
echo "| a bare Qt window with the same kinds of controls, the same (median) | $(median startup 2) |"
echo "| kmscale's start-up over the bare window's, medians side by side | $(sed -n 's/^ratio of the medians \(.*\)$/\1 x/p' "$results/startup.txt") |"
echo "| the report into the Qt report area, click to idle (median) | $(median area-qt) |"
echo "| the same into the Win32 report area under wine (median) | $(median windows 1) |"
echo "| kmscale.exe under wine, start to first shown window (median) | $(median windows 2) |"
while read -r line; do
  echo "| kmscale-cli.exe under wine, ${line%%:*} | ${line#*: } |"
done <"$results/windows-cli.txt"
echo "| Windows-1251 conversion, 10 MB of CJK | $(figure conversion_bench BM_ConvertCjk/10 ms) |"
echo "| the same, 100 MB of CJK | $(figure conversion_bench BM_ConvertCjk/100 ms) |"
echo "| the same, 10 MB of malformed bytes | $(figure conversion_bench BM_ConvertMalformed/10 ms) |"
echo "| the same, 10 MB of Cyrillic | $(figure conversion_bench BM_ConvertCyrillic/10 ms) |"
echo "| pole-to-pole report under the mark 中, saved | $(figure conversion_bench BM_SavePoleToPoleReport ms) |"
