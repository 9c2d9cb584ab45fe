#!/usr/bin/env bash
# Ends kmscale-cli with a signal while it saves a report of about 89000 rows (1:20000, 0° to 80°)
# over an existing one, RUNS times, and counts what each run left behind. The program computes
# the report for some 0.4 s before it turns to the file; the signal comes at a random moment from
# 0 to WINDOW milliseconds after it has, while the report is written, synced and renamed (about
# 20 ms on a local disk). Every run saves the other of two reports, so the target must
# afterwards hold one of them whole (the old one, or the new one where the signal came after the
# rename); a target that holds neither is partial. Anything else left in the folder is a leftover
# temporary.
#
#   bench/kill_save.sh [PATH_TO_KMSCALE_CLI [RUNS [SIGNAL [WINDOW]]]]
#
# SIGNAL is KILL (the default), INT, TERM or HUP; WINDOW 25 unless given. Prints one line of
# figures.
set -euo pipefail
# Job control, so that the program in the background takes SIGINT like one in the foreground
# rather than ignoring it.
set -m
cd "$(dirname "$0")/.."
program=${1:-build/cli/kmscale-cli}
runs=${2:-400}
signal=${3:-KILL}
window=${4:-25}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder=$work/charts
mkdir "$folder"
target=$folder/report.txt
sheet=(--scale 20000 --south 0 0 0 --north 80 0 0 --decimal-mark ,)

# The two reports, each made once whole to compare against.
"$program" "${sheet[@]}" --chart 1 -o "$work/1.txt"
"$program" "${sheet[@]}" --chart 2 -o "$work/2.txt"
cp "$work/1.txt" "$target"

# A pipe nobody writes to: reading it with a timeout waits that long without starting a process.
mkfifo "$work/never"
exec {never}<>"$work/never"

# Waits until the process turns to the file: until it holds the target's folder open (as this
# writer does from the moment it has found it) or a new name has appeared in the folder (as a
# writer that makes a temporary file there does), or until it has ended. Only shell builtins, so
# that every look takes microseconds.
wait_for_file() {  # process id
  local state descriptor names
  while read -r _ _ state _ 2>/dev/null <"/proc/$1/stat" && [ "$state" != Z ]; do
    for descriptor in "/proc/$1/fd/"*; do
      [[ $descriptor -ef $folder ]] && return
    done
    names=("$folder"/.[!.]*)
    [[ -e ${names[0]} ]] && return
  done
  return 0
}

killed=0 completed=0 failed=0 old=0 new=0 partial=0 leftovers=0
for ((run = 1; run <= runs; run++)); do
  # The report the target does not hold yet.
  if cmp -s "$target" "$work/1.txt"; then before=1 chart=2; else before=2 chart=1; fi
  delay=$(((RANDOM * 32768 + RANDOM) % (window * 1000 + 1)))  # microseconds
  "$program" "${sheet[@]}" --chart "$chart" -o "$target" {never}<&- &
  pid=$!
  wait_for_file "$pid"
  read -r -t "0.$(printf '%06d' "$delay")" -u "$never" || true
  kill -s "$signal" "$pid" 2>/dev/null || true
  status=0
  { wait "$pid"; } 2>/dev/null || status=$?
  if ((status == 0)); then
    ((++completed))
  elif ((status > 128)); then
    ((++killed))
  else
    ((++failed))
  fi
  if cmp -s "$target" "$work/$chart.txt"; then
    ((++new))
  elif cmp -s "$target" "$work/$before.txt"; then
    ((++old))
  else
    ((++partial))
    cp "$work/1.txt" "$target"
  fi
  for entry in "$folder"/* "$folder"/.*; do
    case ${entry##*/} in report.txt | . | .. | '*' | '.*') continue ;; esac
    ((++leftovers))
    rm -f "$entry"
  done
done
echo "SIG$signal, $runs runs, each up to $window ms after turning to the file:" \
  "ended by the signal $killed, completed $completed, failed $failed; target whole: old $old," \
  "new $new; target partial $partial; leftover temporaries $leftovers"
