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

"$(dirname "$0")/random-sheets.py" "$count" "${KMSCALE_COMPARE_SEED:-1}" \
  "${KMSCALE_COMPARE_ELLIPSOIDS:-0}" >"$work/sheets"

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
