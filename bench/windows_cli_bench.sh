#!/usr/bin/env bash
# Times the large sheet's report (1:20000, 0° to 80°, about 89000 lines) from kmscale-cli.exe under
# wine, in a prefix of its own, against the Linux build in the same run: saved with -o, and
# printed to a pipe, a file and the null device (which the C runtime takes for a character
# device, as Windows' NUL); beside them an empty .exe, wine's own share of every start. Prints the
# median of each and its ratio to the Linux -o and to the .exe's own -o, and the loader the .exe
# ran with.
#
#   bench/windows_cli_bench.sh [KMSCALE-CLI.EXE [LINUX-KMSCALE-CLI [RUNS]]]
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${1:-build-win64/cli/kmscale-cli.exe}
linux=${2:-build/cli/kmscale-cli}
runs=${3:-5}

source bench/timing.sh

WINEPREFIX=$(mktemp -d)
export WINEPREFIX
. scripts/wine-environment.sh
folder=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX" "$folder"' EXIT
scripts/wine-prefix.sh "$WINEPREFIX" , >/dev/null
# Wine's server and its service processes kept running for the whole run, as Windows' are: left to
# itself, wine stops them once no program has run for a moment (here from about 0.2 s on) and the
# next start waits about a second for them to come back, a wait that would fall on whichever way
# follows the Linux run. The server that set the prefix up is let go first.
wineserver -w
wineserver -p
sheet=(--scale 20000 --south 0 0 0 --north 80 0 0 --decimal-mark ,)
# The .exe as the packages ship it, without its debugging information (scripts/build-windows.sh):
# in a PE image those sections are part of what is loaded, and wine reads them all at every start
# (about 20 MB, some 25 ms here). The Linux build keeps its own, which its loader never reads.
built=$exe
shipped=$folder/$(basename "$exe")
x86_64-w64-mingw32-strip -o "$shipped" "$exe"
exe=$shipped
# A 64-bit .exe through wine64 itself, as a user of Debian's wine64 starts it: Debian's `wine`
# would first start the 32-bit loader, which only hands a 64-bit program on to wine64, a detour
# that is not the program's time. A 32-bit .exe through `wine`. The rule is wine_loader's.
loader=$(wine_loader "$exe")
# What wine's start and end of a process cost by themselves, which no program can save: an empty
# program of the same kind, built here and started the same way.
if [ "$loader" = wine ]; then triplet=i686-w64-mingw32; else triplet=x86_64-w64-mingw32; fi
echo 'int main(void) { return 0; }' | "$triplet-gcc" -x c -O2 -s -o "$folder/empty.exe" -

linux_saved() { "$linux" "${sheet[@]}" -o "$folder/linux.txt"; }
saved() { "$loader" "$exe" "${sheet[@]}" -o "$folder/saved.txt"; }
to_pipe() { "$loader" "$exe" "${sheet[@]}" | cat >/dev/null; }
to_file() { "$loader" "$exe" "${sheet[@]}" >"$folder/printed.txt"; }
to_null() { "$loader" "$exe" "${sheet[@]}" >/dev/null; }
empty_exe() { "$loader" "$folder/empty.exe"; }
ways=(linux_saved saved to_pipe to_file to_null empty_exe)

# Once each untimed: the programs in the cache, wine's server running.
for way in "${ways[@]}"; do "$way"; done
cmp "$folder/linux.txt" "$folder/saved.txt"

declare -A times
for ((run = 1; run <= runs; run++)); do
  for way in "${ways[@]}"; do
    start=$(now_us)
    "$way"
    times[$way]+="$(($(now_us) - start)) "
  done
done
median_of() {  # the times of one way, separated by blanks
  local values
  read -ra values <<<"$1"
  printf '%s\n' "${values[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}
echo "$built without its debugging information, through $loader"
base=$(median_of "${times[linux_saved]}")
own=$(median_of "${times[saved]}")
for way in "${ways[@]}"; do
  m=$(median_of "${times[$way]}")
  echo "$way: median $(milliseconds "$m") ms over $runs runs," \
    "$(awk -v a="$m" -v b="$base" -v c="$own" 'BEGIN { printf "%.2f x Linux -o, %.2f x .exe -o", a / b, a / c }')"
done
