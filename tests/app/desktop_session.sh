# Sourced by the tests of the desktop program in a real X server: a work folder and a
# program folder of their own, Xvfb on a free display with openbox in it, a frozen clock,
# and the helpers to wait and fail. Everything started is ended when the test exits.
work=$(mktemp -d "${TMPDIR:-/tmp}/qc-desktop-XXXXXX")
pids=()
cleanup() {
  # A wrapper may run the program as its child: end the children of each first.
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
# The monotonic clock stays real, so time-outs keep their length.
export DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1
# The command prefix that starts a program with its clock at the moment $1 ("YYYY-MM-DD
# hh:mm:ss"), in the array frozen. libfaketime is preloaded directly: the faketime command
# names a semaphore after its own process id and refuses to start when a killed earlier run
# left one under the same name.
freeze_clock() {
  local library
  library=$(ls /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1 2>/dev/null | head -n1)
  frozen=(env "LD_PRELOAD=$library" "FAKETIME=@$1")
}
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
export LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "${BASH_SOURCE[0]}")/desktop_smoke.supp

# Starts Xvfb (it picks a free display number itself) and openbox in it.
start_x() {
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
  pids+=($!)
  await 30 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.err")"
  export DISPLAY=:$(head -n1 "$work/display")
  unset WAYLAND_DISPLAY
  openbox >/dev/null 2>&1 &
  pids+=($!)
  await 30 wmctrl -m || fail "openbox did not start"
}

# The pattern that matches a caption literally (xdotool --name takes a regular expression).
literal() { printf '^%s$' "$(printf '%s' "$1" | sed 's/[][\.*^$+?(){}|]/\\&/g')"; }

# Waits for the window captioned $1 and prints its id. A window that goes away while
# xdotool walks the tree (the splash) fails that search with BadWindow; the next one goes
# on waiting.
window_of() {
  local pattern id
  pattern=$(literal "$1")
  await 60 timeout 20 xdotool search --sync --onlyvisible --name "$pattern" || return 1
  # The search may see the window before it is mapped for good: ask again until it answers.
  await 10 bash -c "xdotool search --onlyvisible --name '$pattern' | grep -q ." || return 1
  # The splash may still go away under this last search too: it is asked again.
  local deadline=$((SECONDS + 10))
  until id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | tail -n1) && [[ -n $id ]]; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
  echo "$id"
}

# Closes the window captioned $1 as a person would and waits for process $2 to end with 0.
close_politely() {
  await 30 wmctrl -c "$1" || fail "wmctrl could not close the window"
  await 60 bash -c "! kill -0 $2" || fail "quillion did not end after its window was closed"
  wait "$2"
  local status=$?
  [[ $status -eq 0 ]] || fail "quillion ended with status $status"
}

# Lets the program paint what the last input asked for.
settle() { sleep 0.7; }
# Starts the program ($quillion, at the clock $frozen) on $project and waits for its window
# captioned $caption; sets qpid and win.
start_quillion() {
  "${frozen[@]}" "$quillion" "$project" 2>>"$work/quillion.err" &
  qpid=$!
  pids+=($qpid)
  win=$(window_of "$caption") || fail "no window captioned '$caption'"
  xdotool windowactivate --sync "$win" 2>/dev/null
  settle
}
# Keys typed into the program's window.
key() {
  xdotool key --window "$win" --clearmodifiers "$@"
  settle
}
# A new, empty project made by quillion-cli ($cli) at the clock $frozen, in a folder of its
# own; sets project and caption (its window's).
new_project() {
  mkdir -p "$work/club"
  project=$work/club/club.qlf
  caption="Quillion Creator: $project"
  "${frozen[@]}" "$cli" new "$project" >/dev/null || fail "quillion-cli new failed"
}
