#!/usr/bin/env bash
# Runs two or more builds of kmscale-cli over the same N random sheets and compares what they make
# byte for byte: the report (-o), the drawing (--svg), the table (--csv), the printed report, the
# error text and the exit status of each sheet. Each build is given as the command that starts it:
#
#   scripts/compare-builds.sh 200 build/cli/kmscale-cli 'wine build-w/cli/kmscale-cli.exe'
#
# The sheets cover every row-step range (and a scale outside them), both hemispheres, sheets at the
# poles and across the equator, exchanged frames, main parallels from -90 to 90, longitudes far
# outside any zone, and both decimal marks; KMSCALE_COMPARE_SEED (default 1) picks them. With
# KMSCALE_COMPARE_ELLIPSOIDS=1 every third sheet is computed on an exact ellipsoid (a named one, the
# sphere or the flattest accepted), the sheets themselves unchanged. Every build runs in a folder
# of its own with relative file names, all builds at once, each sheet's runs shared among as many
# workers as there are cores (or KMSCALE_COMPARE_JOBS). Prints each sheet that differs with
# its options and exits 1 if any does; the work folder is kept then.
set -euo pipefail

if [ $# -lt 3 ]; then
  echo "usage: $0 N 'COMMAND-A' 'COMMAND-B' [...]" >&2
  exit 2
fi
count=$1
shift
work=$(mktemp -d)

# A command's words, with each word that names a file here made absolute (the builds run elsewhere).
absolute_command() {
  local word out=()
  for word in $1; do
    if [[ $word == */* && -e $word ]]; then word=$(realpath "$word"); fi
    out+=("$word")
  done
  printf '%s\n' "${out[@]}"
}

python3 - "$count" "${KMSCALE_COMPARE_SEED:-1}" "${KMSCALE_COMPARE_ELLIPSOIDS:-0}" \
  >"$work/sheets" <<'EOF'
import random
import sys

count, seed, exact = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3] == "1"
rng = random.Random(seed)
# The ellipsoids, drawn from a generator of their own so that the sheets stay those of the seed.
ellipsoid_rng = random.Random(seed + 1)
ellipsoids = ["krasovsky-exact", "wgs84", "gsk2011", "pz90.11", "grs80", "a=6371000,f=0",
              "a=6378137,rf=100", "rf=299.1528128,a=6377397.155"]
# (first, last, step in km) of every row-step range, and one scale that has no step.
ranges = [(20000, 50000, 0.1), (75000, 100000, 0.2), (150000, 200000, 0.5), (250000, 500000, 1),
          (750000, 1000000, 2), (1500000, 2000000, 5), (5000000, 5000000, 10), (60000, 60000, 1)]


def dms(value, mark):
    """Degrees, minutes, seconds texts of a latitude or longitude in degrees."""
    sign = "-" if value < 0 else ""
    value = abs(value)
    d = int(value)
    m = int((value - d) * 60)
    s = (value - d - m / 60) * 3600
    return [sign + str(d), str(m), ("%07.4f" % min(s, 59.9999)).replace(".", mark)]


for i in range(count):
    mark = rng.choice(",.")
    first, last, step = ranges[i % len(ranges)]
    scale = rng.randint(first, last)
    span = rng.uniform(0.01, 1) * 3000 * step / 111  # degrees: at most about 3000 rows
    shape = rng.random()
    if shape < 0.1:
        north = 90
        south = 90 - span
    elif shape < 0.2:
        south = -90
        north = -90 + span
    elif shape < 0.3:
        south = -span / 2
        north = span / 2
    else:
        south = rng.uniform(-90, 90 - span)
        north = south + span
    if rng.random() < 0.05:
        south, north = north, south
    west = rng.uniform(-180, 180)
    east = west + rng.uniform(0.1, 6)
    if rng.random() < 0.1:
        west = rng.choice([1e30, -1e30, 7.5e17, 1e10, 3e4])
        east = west + rng.uniform(0, 1)
    parallel_shape = rng.random()
    if parallel_shape < 0.15:
        parallel = rng.choice(["90", "-90", "0", "89", "45"])
    elif parallel_shape < 0.5:
        parallel = str(rng.randint(-90, 90))
    else:
        parallel = ("%.4f" % rng.uniform(-90, 90)).replace(".", mark)
    args = ["--decimal-mark", mark, "--scale", str(scale), "--chart", str(rng.randint(1, 99999)),
            "--parallel", parallel]
    for name, value in (("--south", south), ("--north", north)):
        args += [name] + dms(value, mark)
    for name, value in (("--west", west), ("--east", east)):
        if abs(value) >= 1e4:
            args += [name, ("%.6g" % value).replace(".", mark), "0", "0"]
        else:
            args += [name] + dms(value, mark)
    if exact and i % 3 == 2:
        args += ["--ellipsoid", ellipsoid_rng.choice(ellipsoids)]
    print(" ".join(args))
EOF

builds=("$@")
# Every build runs at once, its sheets shared among workers so that all of them together are about
# as many as there are cores (or KMSCALE_COMPARE_JOBS).
jobs=${KMSCALE_COMPARE_JOBS:-$(nproc)}
workers=$(((jobs + ${#builds[@]} - 1) / ${#builds[@]}))
run_sheets() {  # build index, worker index
  local command i=0 status args
  mapfile -t command < <(absolute_command "${builds[$1]}")
  cd "$work/$1"
  while read -r -a args; do
    i=$((i + 1))
    [ $(((i - 1) % workers)) = "$2" ] || continue
    status=0
    "${command[@]}" "${args[@]}" -o "$i.txt" --svg "$i.svg" --csv "$i.csv" \
      >"$i.files-stdout" 2>"$i.files-stderr" </dev/null || status=$?
    echo "$status" >"$i.files-status"
    status=0
    "${command[@]}" "${args[@]}" >"$i.stdout" 2>"$i.stderr" </dev/null || status=$?
    echo "$status" >"$i.status"
  done <"$work/sheets"
}
pids=()
for b in "${!builds[@]}"; do
  mkdir "$work/$b"
  for ((w = 0; w < workers; w++)); do
    run_sheets "$b" "$w" &
    pids+=($!)
  done
done
for pid in "${pids[@]}"; do wait "$pid"; done

differing=0
for ((i = 1; i <= count; i++)); do
  for ((b = 1; b < ${#builds[@]}; b++)); do
    for file in "$i.txt" "$i.svg" "$i.csv" "$i.files-stdout" "$i.files-stderr" "$i.files-status" \
      "$i.stdout" "$i.stderr" "$i.status"; do
      if [ -e "$work/0/$file" ] || [ -e "$work/$b/$file" ]; then
        if ! cmp -s "$work/0/$file" "$work/$b/$file"; then
          differing=$((differing + 1))
          echo "sheet $i differs in $file between '${builds[0]}' and '${builds[$b]}':"
          echo "  $(sed -n "${i}p" "$work/sheets")"
          continue 3
        fi
      fi
    done
  done
done

echo "$count sheets, $differing differing"
if [ "$differing" -gt 0 ]; then
  echo "outputs kept in $work"
  exit 1
fi
rm -rf "$work"
