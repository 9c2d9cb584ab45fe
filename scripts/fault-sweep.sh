#!/usr/bin/env bash
# Makes every file call of a save fail in turn (build/cli/tests/libkmscale_fault_shim.so, loaded
# into kmscale-cli) and checks that the status, the message and the file agree: status 0 and the
# new report; "Cannot create file" or "Stream write error" (status 1) and the old file as it was;
# "... holds the new text ..." (status 1) and the new report. No other name may be left in the
# folder. The cases: a new file, a replaced file, a file with two hard links (written in place),
# each with EIO, ENOSPC and EINTR, on this file system and as on one without O_TMPFILE (where the
# new file has a hidden name from the start).
#
# Usage: scripts/fault-sweep.sh [BUILD-DIR]   (default build/)
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
build=$(realpath "${1:-build}")
cli=$build/cli/kmscale-cli
shim=$build/cli/tests/libkmscale_fault_shim.so
if [ ! -x "$cli" ] || [ ! -f "$shim" ]; then
  echo "build kmscale-cli and kmscale_fault_shim first" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
args=(--decimal-mark , --scale 50000)
"$cli" "${args[@]}" -o "$work/new.txt" || exit 1
old="the previous report"
cases=0
disagree=0
for no_tmpfile in 0 1; do
  for kind in new replaced linked; do
    for error in 5 28 4; do  # EIO, ENOSPC, EINTR
      export KMSCALE_FAULT_NO_TMPFILE=$no_tmpfile
      prepare() {
        rm -rf "$work/f" && mkdir "$work/f"
        case $kind in
          new) ;;
          replaced) printf '%s' "$old" >"$work/f/report.txt" ;;
          linked) printf '%s' "$old" >"$work/f/report.txt" && ln "$work/f/report.txt" "$work/f/link.txt" ;;
        esac
      }
      prepare
      LD_PRELOAD=$shim KMSCALE_FAULT_COUNT_TO=$work/count "$cli" "${args[@]}" -o "$work/f/report.txt" \
        2>/dev/null || exit 1
      calls=$(cat "$work/count")
      for ((n = 1; n <= calls; n++)); do
        prepare
        before=$(find "$work/f" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort | tr '\n' ' ')
        LD_PRELOAD=$shim KMSCALE_FAULT_CALL=$n KMSCALE_FAULT_ERROR=$error \
          "$cli" "${args[@]}" -o "$work/f/report.txt" >/dev/null 2>"$work/err"
        status=$?
        cases=$((cases + 1))
        message=$(cat "$work/err")
        if [ -f "$work/f/report.txt" ]; then
          if cmp -s "$work/f/report.txt" "$work/new.txt"; then content=new
          elif [ "$(cat "$work/f/report.txt")" = "$old" ]; then content=old
          else content=other; fi
        else
          content=none
        fi
        after=$(find "$work/f" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort | tr '\n' ' ')
        expected_old=$([ "$kind" = new ] && echo none || echo old)
        ok=no
        case "$status:$message" in
          0:) [ "$content" = new ] && ok=yes ;;
          1:"Cannot create file "*|1:"Stream write error.")
            [ "$content" = "$expected_old" ] && ok=yes
            # In place the file may be partial, as the README says.
            [ "$kind" = linked ] && [ "${message#Stream}" != "$message" ] && ok=yes ;;
          1:"The file "*" holds the new text"*) [ "$content" = new ] && ok=yes ;;
        esac
        if [ "$kind" = new ]; then
          { [ "$after" = "" ] || [ "$after" = "report.txt " ]; } || ok=no
        else
          [ "$after" = "$before" ] || ok=no
        fi
        if [ $ok = no ]; then
          disagree=$((disagree + 1))
          echo "disagree: $kind (without O_TMPFILE: $no_tmpfile), call $n of $calls, errno $error: status $status, '$message', file $content, names: $after"
        fi
      done
    done
  done
done
echo "$cases cases, $disagree where the status, the message and the file disagree"
[ "$disagree" -eq 0 ]
