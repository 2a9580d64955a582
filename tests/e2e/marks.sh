#!/usr/bin/env bash
# The editor's marks in the real workbench on a virtual X server: a program
# with Circle(100,100,50); gets its note's bar beside the line once typing
# pauses; hovering over the word shows the note's tooltip; Ctrl+. on the
# line puts DrawEllipse(1500,1500,750); in its place, which Compile then
# runs and the recovery copy holds.
#
# usage: marks.sh PATH-TO-qzpp [FOLDER-FOR-SCREENSHOTS]
# Exit status 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -uo pipefail

qzpp=${1:?usage: marks.sh PATH-TO-qzpp [FOLDER-FOR-SCREENSHOTS]}
keep=${2:-}

. "$(dirname "$0")/testsession.sh"
copy_holds() { local c; c=$(recovery_copies); [[ -n $c ]] && grep -qF "$1" $c; }

printf '#BEGIN\r\nTextColour=clBlack;\r\nCircle(100,100,50);\r\nEND.\r\n' >"$work/circle.qz"
QT_QPA_PLATFORM=xcb "$qzpp" "$work/circle.qz" >>"$work/qzpp.log" 2>&1 &
app_pid=$!
main=$(find_window '^ZU\+\+ Derazozo Didi 2$')
[[ -n $main ]] || fail "the main window did not appear: $(cat "$work/qzpp.log")"
eval "$(xdotool getwindowgeometry --shell "$main")"   # X Y WIDTH HEIGHT of the window
# The client area is the window's last 301 pixels; the editor stands at
# 1,33 in it, its gutter first.
client_top=$((Y + HEIGHT - 301))
xdotool windowfocus --sync "$main" || fail "cannot focus the main window"

shot() { import -window root "$work/screen.png" && { [[ -z $keep ]] || cp "$work/screen.png" "$keep/$1.png"; }; }
# The row of the first note's bar in the gutter (the link colour of the
# desktop's palette, blue here), empty while there is none.
bar_row() {
  shot marks
  local y
  for ((y = client_top + 36; y < client_top + 200; ++y)); do
    if [[ $(convert "$work/screen.png" -format "%[hex:p{$((X + 3)),$y}]" info:) == 0000FF ]]; then
      echo "$y"
      return
    fi
  done
}
has_bar() { [[ -n $(bar_row) ]]; }
wait_for "the note's bar beside Circle's line" has_bar
row=$(bar_row)

visible_windows() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l; }
more_windows_than() { (($(visible_windows) > $1)); }
before=$(visible_windows)
xdotool mousemove "$((X + 600))" "$((Y + 10))"
xdotool mousemove "$((X + 36))" "$((row + 5))"
wait_for "the note's tooltip" more_windows_than "$before"
shot tooltip

# Ctrl+. with the caret in the line makes the fix; Compile runs the text
# as it now stands, and its recovery copy holds it.
xdotool click 1
xdotool key ctrl+period
xdotool key F5
wait_for "the recovery copy of the fixed program" copy_holds 'DrawEllipse(1500,1500,750);'
copy_holds 'Circle(' && fail "the fixed line still holds Circle"
shot fixed-and-run
exit 0
