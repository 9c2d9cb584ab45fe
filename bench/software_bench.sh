#!/usr/bin/env bash
# Times kmscale-cli -o on the large sheet (1:20000, 0° to 80°, about 89000 rows) from the x87 build
# against the build on the software extended arithmetic (-DKMSCALE_ARITHMETIC=SOFTWARE), both
# taking turns in the same run so that both see the same machine. Further programs (another pair
# of builds, say, to time a change against the code before it) take their turns too. Every report
# must be the same bytes as the first program's. Prints each run, each program's median and its
# ratio to the first program's median.
#
#   bench/software_bench.sh [RUNS [X87-CLI SOFTWARE-CLI [MORE-CLI...]]]
#
# The default programs are those of build-release and build-software-release, both made with
# -DCMAKE_BUILD_TYPE=Release.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
shift || true
if [ $# -eq 0 ]; then
  set -- build-release/cli/kmscale-cli build-software-release/cli/kmscale-cli
fi
programs=("$@")

source bench/timing.sh

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
sheet=(--scale 20000 --south 0 0 0 --north 80 0 0 --decimal-mark ,)

# Once each untimed, so that every timed run finds the programs in the cache; the reports compared.
for p in "${!programs[@]}"; do
  "${programs[$p]}" "${sheet[@]}" -o "$folder/$p.txt"
  if ! cmp -s "$folder/0.txt" "$folder/$p.txt"; then
    echo "the report of ${programs[$p]} differs from that of ${programs[0]}" >&2
    exit 1
  fi
done

declare -a times
for ((run = 1; run <= runs; run++)); do
  line="run $run:"
  for p in "${!programs[@]}"; do
    start=$(now_us)
    "${programs[$p]}" "${sheet[@]}" -o "$folder/report.txt"
    elapsed=$(($(now_us) - start))
    times[p]+="$elapsed "
    line+=" $(milliseconds "$elapsed") ms"
  done
  echo "$line"
done
median_of() {  # the times of one program, separated by blanks
  local values
  read -ra values <<<"$1"
  printf '%s\n' "${values[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}
base=$(median_of "${times[0]}")
for p in "${!programs[@]}"; do
  m=$(median_of "${times[p]}")
  echo "${programs[$p]}: median $(milliseconds "$m") ms over $runs runs," \
    "$(awk -v a="$m" -v b="$base" 'BEGIN { printf "%.2f", a / b }') x the first"
done
