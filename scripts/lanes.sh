# shellcheck shell=bash
# Lanes for the test command, sourced by scripts/test.sh: independent parts of the run side by
# side, each in the background with its output in a log of its own, printed whole when it ends.
#
#   lane NAME COMMAND...                  start COMMAND now
#   lane NAME --after A,B COMMAND...      start it once lanes A and B have succeeded (never, and
#                                         failed, when one of them failed)
#   wait_lanes                            wait for every lane; 1 if any failed
#   share_jobs N                          one pool of N compiler jobs for every build started
#                                         from here on (make's jobserver, which scripts/build.sh
#                                         and scripts/build-windows.sh then use)
#
# COMMAND may be a function of the sourcing script. The logs and the lanes' exit statuses are kept
# in build-logs/.

lanes_dir=build-logs
rm -rf "$lanes_dir"
mkdir -p "$lanes_dir"
lane_names=()
lane_pids=()

# Waits for the lanes named in a comma-separated list; fails at once when one of them failed.
await_lanes() {
  local other
  for other in ${1//,/ }; do
    until [ -e "$lanes_dir/$other.status" ]; do sleep 1; done
    if [ "$(cat "$lanes_dir/$other.status")" != 0 ]; then
      echo "not started: lane $other failed"
      return 1
    fi
  done
}

lane() {
  local name=$1 after=
  shift
  if [ "$1" = --after ]; then
    after=$2
    shift 2
  fi
  (
    set +e
    start=$SECONDS
    status=0
    if [ -n "$after" ]; then await_lanes "$after" || status=1; fi
    if [ "$status" = 0 ]; then
      (set -e; "$@")
      status=$?
    fi
    echo "$status" >"$lanes_dir/$name.status.tmp"
    # The processor time of everything the lane ran (the second line of `times`: its children).
    times >"$lanes_dir/$name.times"
    read -r user system < <(sed -n 2p "$lanes_dir/$name.times")
    echo "lane $name: status $status after $((SECONDS - start)) s, processor time $user user" \
      "$system system" >>"$lanes_dir/$name.log"
    mv "$lanes_dir/$name.status.tmp" "$lanes_dir/$name.status"
    exit "$status"
  ) </dev/null >"$lanes_dir/$name.log" 2>&1 &
  lane_names+=("$name")
  lane_pids+=($!)
}

# Prints each lane's log as soon as it ends, in the order they end.
wait_lanes() {
  local failed=() pid i name status
  while [ ${#lane_pids[@]} -gt 0 ]; do
    status=0
    wait -n -p pid "${lane_pids[@]}" || status=$?
    for i in "${!lane_pids[@]}"; do
      [ "${lane_pids[$i]}" = "$pid" ] && break
    done
    name=${lane_names[$i]}
    unset "lane_pids[$i]" "lane_names[$i]"
    lane_pids=("${lane_pids[@]}")
    lane_names=("${lane_names[@]}")
    echo "== lane $name"
    cat "$lanes_dir/$name.log"
    [ "$status" = 0 ] || failed+=("$name")
  done
  if [ ${#failed[@]} -gt 0 ]; then
    echo "FAILED lanes: ${failed[*]} (logs in $lanes_dir/)"
    return 1
  fi
  echo "every lane passed"
}

# make's jobserver: a pipe holding a token for every job beyond the one each make runs anyway.
share_jobs() {
  local fifo i
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  exec {jobserver}<>"$fifo"
  rm "$fifo"
  for ((i = 1; i < $1; i++)); do printf + >&"$jobserver"; done
  export MAKEFLAGS="-j --jobserver-auth=$jobserver,$jobserver"
}
