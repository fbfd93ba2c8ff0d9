#!/usr/bin/env bash
# The desktop program driven as a person drives it, in a real X server with a window
# manager and a frozen clock (10 February 2027): a month reached by paging must paint
# exactly as the same month painted at start; an event is added with Ctrl+N, renamed with
# F2 and dragged to another day, and the stored project is read back; the import's file
# dialog lists a CSV file. With QC_SCREENSHOT_DIR set, the screenshots are kept there.
#
#   desktop_walkthrough.sh QUILLION QUILLION_CLI
set -uo pipefail
quillion=$1
cli=$2
source "$(dirname "$0")/desktop_session.sh"
freeze_clock "2027-02-10 12:00:00"
shots=${QC_SCREENSHOT_DIR:-$work}

# A project with events at the ends of the longer months, where February has no days.
new_project
cat >"$work/club/season.csv" <<'CSV'
Day,Name,Title
1/29/2027,Sculls,Winter sculls
2/3/2027,Committee,Committee meeting
2/24/2027,Ergo test,Ergo test
3/29/2027,Spring head,Spring head race
3/30/2027,Boat care,Boat care
3/31/2027,Regatta,Regatta
4/30/2027,Social,Crew social
CSV
"${frozen[@]}" "$cli" import-csv "$project" "$work/club/season.csv" --link "When Date=Day" \
  --link "Cal Name=Name" --link "Full Name=Title" >/dev/null || fail "import-csv failed"

start_x

# A picture of the program's window (without the window manager's frame), the pointer out
# of the way so no tool tip shows.
shoot() {
  xdotool mousemove 1279 799
  settle
  import -window "$win" "$shots/$1.png" || fail "no screenshot $1"
}
# The number of pixels in which two screenshots differ.
differing() { compare -metric AE "$shots/$1.png" "$shots/$2.png" null: 2>&1; }

# February as painted at start; the program keeps it as the month to show next time.
start_quillion
shoot february-at-start
close_politely "$caption" "$qpid"

# February again after paging through longer months.
start_quillion
key Next
key Next
key Prior
key Prior
shoot february-paged
[[ $(differing february-at-start february-paged) == 0 ]] ||
  fail "February reached by paging differs from February at start in $(differing february-at-start february-paged) pixels"

# Ctrl+N with no day pressed adds on today, the 10th; the editor starts in the full name.
xdotool key --window "$win" --clearmodifiers ctrl+n
editor=$(window_of " Event Editor - New Event") || fail "Ctrl+N opened no event editor"
settle
# The full and the short name, clicked where the editor shows them.
xdotool mousemove --window "$editor" 340 77 click 1
settle
xdotool type --delay 80 "Quiz night at the boathouse"
xdotool mousemove --window "$editor" 340 125 click 1
settle
xdotool type --delay 80 "Quiz"
settle
import -window root "$shots/editor.png"
xdotool key --clearmodifiers alt+o
# A person answers Yes to leaving the details blank.
notice=$(window_of " Event Details Missing") || fail "no question about the blank details"
xdotool key --window "$notice" --clearmodifiers Return
settle
shoot added

# Points of the window: the event line of the 10th, and the middle of the 17th below it.
line10=(470 193)
cell17=(490 310)
# F2 on the line, typed into, left by a click in another day: the name is kept.
xdotool mousemove --window "$win" "${line10[@]}" click 1
settle
key F2
xdotool key --clearmodifiers End
xdotool type --delay 80 " night"
settle
shoot renaming
xdotool mousemove --window "$win" "${cell17[@]}" click 1
settle
shoot renamed

# Shift-drag the line to the 17th.
xdotool mousemove --window "$win" "${line10[@]}"
xdotool keydown shift
xdotool mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove --window "$win" "${line10[0]}" $((${line10[1]} + step * 20))
  sleep 0.1
done
xdotool mouseup 1
xdotool keyup shift
settle
shoot dragged

# The import's file dialog lists the project folder's CSV file.
xdotool key --window "$win" --clearmodifiers alt+f
settle
xdotool key --clearmodifiers i
settle
xdotool mousemove --window "$win" 337 96 click 1  # Events From Comma Delimited File...
files=$(window_of "Open") || fail "the import asked for no file"
settle
shoot_root() { xdotool mousemove 1279 799; settle; import -window root "$shots/$1.png"; }
shoot_root file-dialog
# Its first line is the CSV file (the dialog leaves other types out): a double click on it
# opens the import's link window.
read -r fx fy < <(xdotool getwindowgeometry "$files" | sed -n 's/ *Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
xdotool mousemove $((fx + 160)) $((fy + 50)) click --repeat 2 --delay 100 1
window_of " Calendar Event Import" >/dev/null || fail "the file dialog listed no CSV file to pick"
await 30 wmctrl -c " Calendar Event Import" || fail "the link window did not close"
settle
close_politely "$caption" "$qpid"

stored=$("${frozen[@]}" "$cli" occurrences "$project" 2027-02-01 2027-02-28)
grep -qP '^2027-02-17\t.*Quiz night' <<<"$stored" || fail "the renamed, dragged event is not stored on the 17th: $stored"
! grep -q '^2027-02-10' <<<"$stored" || fail "an event is still stored on the 10th: $stored"
echo "desktop walkthrough passed"
