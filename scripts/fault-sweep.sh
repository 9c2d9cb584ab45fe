#!/usr/bin/env bash
# Makes every file call of a save fail in turn (build/cli/tests/libkmscale_fault_shim.so, loaded
# into kmscale-cli) and checks that the status, the message and the file agree: status 0 and the
# new report; "Cannot create file" or "Stream write error" (status 1) and the old file as it was;
# "... holds the new text ..." (status 1) and the new report. No other name may be left in the
# folder. The cases: a new file, a replaced file, a file with two hard links (written in place),
# each with EIO, ENOSPC and EINTR, on this file system and as on one without O_TMPFILE (where the
# new file has a hidden name from the start). Then the same for every file call of kmscale-cli
# --sheets saving two sheets over older files and an older series.csv (below).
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
echo "-o: $cases cases, $disagree where the status, the message and the file disagree"
single=$disagree

# A series of two sheets saved over older files and an older series.csv that says "saved" of
# both, every file call failing in turn (EIO, ENOSPC, and EMFILE as the limit of open files
# gives it): each sheet's file is its older bytes or the whole new ones; series.csv is gone or
# this run's (it says "saved" of a sheet only where its three files are new), or still the older
# one where the message says it could not be removed; status 0 only where everything is new;
# status 2 only where nothing was touched; no other name is left in the folder.
table=$work/series-table.csv
printf 'chart;south;north;west;east;scale;parallel\r\nA;58 33 0;58 40 0;148 55 0;152 20 0;50000;52\r\nB;58 40 0;58 50 0;148 55 0;152 20 0;50000;52\r\n' >"$table"
series_args=(--sheets "$table" --jobs 1 --decimal-mark ,)
mkdir "$work/clean"
"$cli" "${series_args[@]}" --output-folder "$work/clean" >/dev/null || exit 1
older_summary=$(printf 'line;chart;rows;length (cm);height (cm);status\r\n2;A;1;1;1;saved\r\n3;B;1;1;1;saved\r\n')
prepare_series() {
  rm -rf "$work/s" && mkdir "$work/s"
  for sheet in A B; do for extension in txt svg csv; do printf old >"$work/s/$sheet.$extension"; done; done
  printf '%s' "$older_summary" >"$work/s/series.csv"
}
series_cases=0
series_disagree=0
for no_tmpfile in 0 1; do
  export KMSCALE_FAULT_NO_TMPFILE=$no_tmpfile
  prepare_series
  LD_PRELOAD=$shim KMSCALE_FAULT_COUNT_TO=$work/count "$cli" "${series_args[@]}" \
    --output-folder "$work/s" >/dev/null 2>&1 || exit 1
  calls=$(cat "$work/count")
  for error in 5 28 24; do  # EIO, ENOSPC, EMFILE
    for ((n = 1; n <= calls; n++)); do
      prepare_series
      LD_PRELOAD=$shim KMSCALE_FAULT_CALL=$n KMSCALE_FAULT_ERROR=$error \
        "$cli" "${series_args[@]}" --output-folder "$work/s" >/dev/null 2>"$work/err"
      status=$?
      series_cases=$((series_cases + 1))
      problem=""
      new=" "
      untouched=yes
      for sheet in A B; do
        whole=yes
        for extension in txt svg csv; do
          file=$work/s/$sheet.$extension
          if cmp -s "$file" "$work/clean/$sheet.$extension"; then
            untouched=no
          elif [ "$(cat "$file" 2>/dev/null)" = old ]; then
            whole=no
          else
            whole=no untouched=no problem+="$sheet.$extension is neither old nor new; "
          fi
        done
        [ "$whole" = yes ] && new+="$sheet "
      done
      summary=$work/s/series.csv
      if [ ! -e "$summary" ]; then
        untouched=no
      elif [ "$(cat "$summary")" = "$older_summary" ]; then
        grep -q "could not be removed" "$work/err" || [ "$untouched" = yes ] ||
          problem+="the older series.csv stays unsaid; "
      else
        untouched=no
        while IFS=';' read -r _ chart _ _ _ state; do
          [ "$state" = saved ] && [[ $new != *" $chart "* ]] &&
            problem+="series.csv says saved of $chart; "
        done < <(tail -c +4 "$summary" | tr -d '\r' | tail -n +2)
      fi
      names=$(find "$work/s" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort | tr '\n' ' ')
      case "$names" in
        "A.csv A.svg A.txt B.csv B.svg B.txt series.csv " | "A.csv A.svg A.txt B.csv B.svg B.txt ") ;;
        *) problem+="names left: $names; " ;;
      esac
      case $status in
        0) { [ "$new" = " A B " ] && cmp -s "$summary" "$work/clean/series.csv"; } ||
          problem+="status 0 but not everything new; " ;;
        1) [ -s "$work/err" ] || problem+="status 1 without a message; " ;;
        2) [ "$untouched" = yes ] || problem+="status 2 but files touched; " ;;
        *) problem+="status $status; " ;;
      esac
      if [ -n "$problem" ]; then
        series_disagree=$((series_disagree + 1))
        echo "disagree: --sheets (without O_TMPFILE: $no_tmpfile), call $n of $calls, errno $error: status $status, $problem'$(head -c 300 "$work/err")'"
      fi
    done
  done
done
echo "--sheets: $series_cases cases, $series_disagree where the status, the messages and the files disagree"
[ "$single" -eq 0 ] && [ "$series_disagree" -eq 0 ]
