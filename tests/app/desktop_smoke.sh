#!/usr/bin/env bash
# The desktop program in a real X server: starts Xvfb on a free display and openbox in it,
# opens quillion on a project, waits for its window by caption, closes it as a person
# would (wmctrl -c) and checks the exit status, the log's start and stop lines and the
# settings written. Everything it started is ended, whatever happens.
#
#   desktop_smoke.sh QUILLION QUILLION_CLI
set -uo pipefail
quillion=$1
cli=$2

source "$(dirname "$0")/desktop_session.sh"
# The same fixed moment as the other tests of whole programs.
freeze_clock "2024-03-13 12:00:00"

project=$work/club.qlf
"${frozen[@]}" "$cli" demo "$project" >/dev/null || fail "quillion-cli demo failed"

start_x

caption="Quillion Creator: $project"
"${frozen[@]}" "$quillion" "$project" 2>"$work/quillion.err" &
qpid=$!
pids+=($qpid)

window_of "$caption" >/dev/null || fail "no window captioned '$caption'"
close_politely "$caption" "$qpid"

log=$(cat "$QUILLION_HOME"/log_files/cal-*.log)
grep -q -- "- Quillion Creator started at 12:00:" <<<"$log" || fail "no start line"
grep -q -- "- Quillion Creator stopped at 12:" <<<"$log" || fail "no stop line"
tr -d '\r' <"$QUILLION_HOME/quillion.ini" | grep -qxF "LastOpenFile=$project" ||
  fail "settings not written with the last open file"
echo "desktop smoke test passed"
