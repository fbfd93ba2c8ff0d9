#!/usr/bin/env bash
# Undo and redo in the desktop program, driven by the keyboard in a real X server with a
# window manager and a frozen clock (10 February 2027): an event added with Ctrl+N, its
# names and Enter is taken back by Ctrl+Z and brought back by Ctrl+Shift+Z, and the stored
# project is read after each. The Edit menu is photographed naming the step it undoes.
# With QC_SCREENSHOT_DIR set, the screenshots are kept there.
#
#   desktop_undo.sh QUILLION QUILLION_CLI
set -uo pipefail
quillion=$1
cli=$2
source "$(dirname "$0")/desktop_session.sh"
freeze_clock "2027-02-10 12:00:00"
shots=${QC_SCREENSHOT_DIR:-$work}

new_project

start_x
start_quillion
# February's events as the project stores them, one line each.
stored() { "${frozen[@]}" "$cli" occurrences "$project" 2027-02-01 2027-02-28; }

# Ctrl+N adds on today, the 10th; typing starts in the full name, Tab goes on to the short
# name, Enter is OK, and Enter again answers Yes to leaving the details blank.
xdotool key --window "$win" --clearmodifiers ctrl+n
window_of " Event Editor - New Event" >/dev/null || fail "Ctrl+N opened no event editor"
settle
xdotool type --delay 60 "Quiz night at the boathouse"
xdotool key --clearmodifiers Tab
xdotool type --delay 60 "Quiz"
xdotool key --clearmodifiers Return
notice=$(window_of " Event Details Missing") || fail "no question about the blank details"
xdotool key --window "$notice" --clearmodifiers Return
settle
grep -qP '^2027-02-10\t.*Quiz$' <<<"$(stored)" || fail "the new event is not stored: $(stored)"

# The Edit menu names the step; Escape closes it again.
xdotool windowactivate --sync "$win" 2>/dev/null
key alt+e
import -window root "$shots/edit-menu-undo.png" || fail "no screenshot of the Edit menu"
key Escape
key Escape

key ctrl+z
[[ -z $(stored) ]] || fail "Ctrl+Z left the event stored: $(stored)"
key ctrl+shift+z
grep -qP '^2027-02-10\t.*Quiz$' <<<"$(stored)" || fail "Ctrl+Shift+Z did not store the event again: $(stored)"
key ctrl+z
[[ -z $(stored) ]] || fail "a second Ctrl+Z left the event stored: $(stored)"
key ctrl+y
grep -qP '^2027-02-10\t.*Quiz$' <<<"$(stored)" || fail "Ctrl+Y did not store the event again: $(stored)"

close_politely "$caption" "$qpid"
echo "desktop undo passed"
