# shellcheck shell=bash
# Timing for the benchmark scripts, sourced by them: microseconds since an arbitrary start, and the
# best and median of a list of runs.

# Now, in microseconds.
now_us() { echo $(($(date +%s%N) / 1000)); }

# Microseconds as milliseconds with one decimal.
milliseconds() { echo "$(($1 / 1000)).$(($1 % 1000 / 100))"; }

# The line the scripts end with: "best B ms, median M ms over N runs" for the given microseconds.
summarize_runs() {
  local sorted
  mapfile -t sorted < <(printf '%s\n' "$@" | sort -n)
  echo "best $(milliseconds "${sorted[0]}") ms, median $(milliseconds "${sorted[$(($# / 2))]}") ms" \
    "over $# runs"
}
