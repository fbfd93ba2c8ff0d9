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

work=$(mktemp -d "${TMPDIR:-/tmp}/qc-smoke-XXXXXX")
pids=()
cleanup() {
  # faketime runs the program as its child: end the children of each first.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pkill -P "${pids[i]}" 2>/dev/null
    kill "${pids[i]}" 2>/dev/null
  done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  for f in "$work"/quillion.err "$QUILLION_HOME"/log_files/*.log; do
    [[ -f $f ]] && { echo "--- $f" >&2; cat "$f" >&2; }
  done
  exit 1
}
# Polls until a command succeeds, for at most $1 seconds.
await() {
  local limit=$1
  shift
  local deadline=$((SECONDS + limit))
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

export QUILLION_HOME=$work/home
mkdir -p "$QUILLION_HOME"
# The same fixed moment as the other tests of whole programs; the monotonic clock stays
# real, so time-outs keep their length.
export DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
export LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$0")/desktop_smoke.supp
frozen=(faketime -f "@2024-03-13 12:00:00")

project=$work/club.qlf
"${frozen[@]}" "$cli" demo "$project" >/dev/null || fail "quillion-cli demo failed"

# Xvfb picks a free display number itself and writes it to the descriptor given.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
pids+=($!)
await 30 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.err")"
export DISPLAY=:$(head -n1 "$work/display")
unset WAYLAND_DISPLAY

openbox >/dev/null 2>&1 &
pids+=($!)
await 30 wmctrl -m || fail "openbox did not start"

caption="Quillion Creator: $project"
"${frozen[@]}" "$quillion" "$project" 2>"$work/quillion.err" &
qpid=$!
pids+=($qpid)

# --name takes a regular expression: match the caption's path literally.
pattern=$(printf '%s' "$caption" | sed 's/[][\.*^$+?(){}|]/\\&/g')
# A window that goes away while xdotool walks the tree (the splash) fails that search with
# BadWindow; the next one goes on waiting.
await 60 timeout 20 xdotool search --sync --name "^${pattern}\$" ||
  fail "no window captioned '$caption'"
# The window manager lists the window a moment after X has it: ask until it is listed.
await 30 wmctrl -c "$caption" || fail "wmctrl could not close the window"

await 60 bash -c "! kill -0 $qpid" || fail "quillion did not end after its window was closed"
wait "$qpid"
status=$?
[[ $status -eq 0 ]] || fail "quillion ended with status $status"

log=$(cat "$QUILLION_HOME"/log_files/cal-*.log)
grep -q -- "- Quillion Creator started at 12:00:" <<<"$log" || fail "no start line"
grep -q -- "- Quillion Creator stopped at 12:" <<<"$log" || fail "no stop line"
tr -d '\r' <"$QUILLION_HOME/quillion.ini" | grep -qxF "LastOpenFile=$project" ||
  fail "settings not written with the last open file"
echo "desktop smoke test passed"
