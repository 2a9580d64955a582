#!/usr/bin/env bash
# The real workbench on a virtual X server, driven from the keyboard as a
# user drives it: Compile through the menu's access keys, Return on the
# sample's message box, the canvas in the editor's place, Stop Compile;
# then the same by the window's keys, F5 and Escape, and F6 (Watch It
# Draw); F1 opens the help window; About then stands alone on the screen,
# showing its own controls only, and OK brings both windows back; Find
# Text's box in the screen's corner; the Tools menu's Ctrl+Plus and
# Ctrl+0; each menu opened by its access key, the window's own four at
# their sizes (File, Edit, Compile, Tools, Help); and Exit answered Yes. The program must end by itself with status 0.
# Then the text's safety: typing, Compile, Stop Compile and Ctrl+Z leave the
# sample as it was (the recovery copy follows the text, so it tells); a
# workbench killed with unsaved work has it offered at the next start, and
# Yes brings it back. Last, a program of long pauses is stopped by Escape
# within a second and its source comes back, and Ctrl+S saves it.
#
# usage: window.sh PATH-TO-qzpp [FOLDER-FOR-SCREENSHOTS]
# Exit status 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -uo pipefail

qzpp=${1:?usage: window.sh PATH-TO-qzpp [FOLDER-FOR-SCREENSHOTS]}
keep=${2:-}

. "$(dirname "$0")/testsession.sh"

start_workbench() {  # [PROJECT]
  QT_QPA_PLATFORM=xcb "$qzpp" "$@" >>"$work/qzpp.log" 2>&1 &
  app_pid=$!
  main=$(find_window '^ZU\+\+ Derazozo Didi 2$')
  [[ -n $main ]] || fail "the main window did not appear: $(cat "$work/qzpp.log")"
  eval "$(xdotool getwindowgeometry --shell "$main")"   # X Y WIDTH HEIGHT of the window
  # The client area is the window's last 301 pixels; the editor and the
  # canvas stand at 1,33 in it, 498 by 261. These points lie inside both and
  # away from the sample's text.
  client_top=$((Y + HEIGHT - 301))
  points=("$((X + 250)) $((client_top + 200))" "$((X + 20)) $((client_top + 250))" "$((X + 480)) $((client_top + 120))")
}
start_workbench

shot() { import -window root "$work/screen.png" && { [[ -z $keep ]] || cp "$work/screen.png" "$keep/$1.png"; }; }
area_is() {  # every sample point has the colour $1 (RRGGBB)
  local p
  for p in "${points[@]}"; do
    [[ $(convert "$work/screen.png" -format "%[hex:p{${p% *},${p#* }}]" info:) == "$1" ]] || return 1
  done
}
shows() { shot "$2"; area_is "$1"; }

answer_box() {  # Return on the message box titled QZ++
  local box
  box=$(find_window '^QZ\+\+$')
  [[ -n $box ]] || fail "no message box appeared"
  shot "$1"
  xdotool windowfocus --sync "$box" && xdotool key Return
  wait_for "the message box to close" no_window_titled '^QZ\+\+$'
}

editor_white=FFFFFF
canvas_grey=C0C0C0

wait_for "the editor on view" shows "$editor_white" edit-mode
menu_command c o
answer_box message-box
wait_for "the canvas in the editor's place" shows "$canvas_grey" run-mode

menu_command c s
wait_for "the editor back in place" shows "$editor_white" after-stop

shortcut() {  # a shortcut key on the main window
  xdotool windowfocus --sync "$main" || fail "cannot focus the main window"
  xdotool key "$1"
}

shortcut F5
answer_box f5-message-box
wait_for "the canvas after F5" shows "$canvas_grey" f5-run-mode
shortcut Escape
wait_for "the editor after Escape" shows "$editor_white" escape-stopped
shortcut F6
answer_box f6-message-box
wait_for "the canvas after F6" shows "$canvas_grey" f6-run-mode
shortcut Escape
wait_for "the editor after Escape" shows "$editor_white" f6-stopped
shortcut F1
help=$(find_window '^QZ\+\+ Help$')
[[ -n $help ]] || fail "F1 opened no help window"
help_drawn() {  # the middle of the help window is no longer the bare screen
  local HX HY HWIDTH HHEIGHT
  eval "$(xdotool getwindowgeometry --shell "$help" | sed 's/^/H/')"
  shot f1-help-window
  [[ $(convert "$work/screen.png" -format "%[hex:p{$((HX + HWIDTH / 2)),$((HY + HHEIGHT / 2))}]" info:) != 000000 ]]
}
wait_for "the help window drawn" help_drawn

# About, with the help window open: the About box is the only window on
# the screen, and under its frame, where none of its controls stands, it
# is one colour. OK brings back the main window and the help window.
places() { xdotool getwindowgeometry "$main"; xdotool getwindowgeometry "$help"; }
places_before=$(places)
menu_command h a
about=$(find_window '^About\.\.\.\.\.\.$')
[[ -n $about ]] || fail "About opened no About box"
about_alone() { [[ $(visible_windows) -eq 1 ]] && ! no_window_titled '^About\.\.\.\.\.\.$'; }
wait_for "the About box alone on the screen" about_alone
eval "$(xdotool getwindowgeometry --shell "$about" | sed 's/^/A/')"
[[ $AWIDTH == 312 && $AHEIGHT == 248 ]] || fail "the About box is ${AWIDTH}x${AHEIGHT}, not 312x248"
about_drawn() {  # its OK button is no longer the bare screen
  shot about-alone
  [[ $(convert "$work/screen.png" -format "%[hex:p{$((AX + 260)),$((AY + 220))}]" info:) != 000000 ]]
}
wait_for "the About box drawn" about_drawn
under_frame=$(convert "$work/screen.png" -crop "233x45+$((AX + 76))+$((AY + 159))" -format %k info:)
[[ $under_frame == 1 ]] || fail "the About box shows $under_frame colours under its frame, where it has no control"
xdotool windowfocus --sync "$about" && xdotool key Return
both_back() { ! no_window_titled '^ZU\+\+ Derazozo Didi 2$' && ! no_window_titled '^QZ\+\+ Help$'; }
wait_for "the main window and the help window back" both_back
no_window_titled '^About\.\.\.\.\.\.$' || fail "the About box stayed after OK"
[[ $(places) == "$places_before" ]] || fail "the windows came back elsewhere: $(places), not $places_before"
shot about-dismissed

# Find Text's box opens at the screen's top left corner (5 twips are less
# than a pixel); Escape cancels it.
shortcut ctrl+f
find_box=$(find_window '^Find Text\.\.$')
[[ -n $find_box ]] || fail "Ctrl+F opened no Find Text box"
eval "$(xdotool getwindowgeometry --shell "$find_box" | sed 's/^/F/')"
shot find-box
[[ $FX == 0 && $FY == 0 ]] || fail "the Find Text box opened at $FX,$FY, not in the screen's corner"
xdotool windowfocus --sync "$find_box" && xdotool key Escape
wait_for "the Find Text box to close" no_window_titled '^Find Text\.\.$'

exit_workbench() {
  menu_command f x
  answer_box "$1"
  if ! wait_for_end "$app_pid"; then
    fail "the workbench did not end after Exit was answered Yes"
  fi
  wait "$app_pid"
  status=$?
  app_pid=
  [[ $status -eq 0 ]] || fail "the workbench ended with status $status: $(cat "$work/qzpp.log")"
}
# The Tools menu's sizes from the keyboard: three Ctrl+Plus make 200 %,
# a fourth finds 250 % too wide for this 1024 by 768 screen, and Ctrl+0
# brings back the window as it started.
window_is() {  # WIDTH HEIGHT (HEIGHT may be empty)
  local X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$main")"
  [[ $WIDTH == "$1" && ( -z $2 || $HEIGHT == "$2" ) ]]
}
eval "$(xdotool getwindowgeometry --shell "$main" | sed 's/^/START_/')"
for _ in 1 2 3; do shortcut ctrl+plus; done
wait_for "the window at 200 %" window_is 1000 ""
shot zoom-200
shortcut ctrl+plus
shortcut ctrl+equal
# Keys are handled in turn: once the Tools menu is open, both have been.
before=$(visible_windows)
xdotool key alt+t
wait_for "the Tools menu" more_windows_than "$before"
shot zoom-tools-menu
window_is 1000 "" || fail "a size too wide for the screen was taken"
xdotool key Escape
wait_for "the Tools menu to close" test "$(visible_windows)" -eq "$before"
shortcut ctrl+0
wait_for "the window back at 100 %" window_is 500 "$START_HEIGHT"
shot zoom-100

# A zoom in run mode: F5, three Ctrl+Plus while the canvas shows, Escape.
# The program comes back at 200 % as a zoom in the editor leaves it: its
# lines twice as tall as at 100 %, and each line number as tall as its
# line and beside it.
ink_rows() {  # SCALE LEFT WIDTH: "top bottom" of each band of ink across the editor's columns
  local EX EY EWIDTH EHEIGHT X Y WIDTH HEIGHT SCREEN scale
  eval "$(xdotool getwindowgeometry --shell "$main")"
  scale=$1
  convert "$work/screen.png" -crop "$3x$((261 * scale - 4))+$((X + $2))+$((Y + HEIGHT - 301 * scale + 35 * scale))" \
    -colorspace gray -threshold 70% -negate -scale "1x$((261 * scale - 4))!" -depth 8 txt:- |
    awk -F'[,:]' 'NR > 1 { split($0, a, "gray\\("); v = a[2] + 0; y = $2 + 0
                            if (v > 0 && !on) { top = y; on = 1 } if (v == 0 && on) { print top, y - 1; on = 0 } }'
}
band_height() { awk 'NR == 1 { print $2 - $1 + 1 }' <<<"$1"; }
xdotool windowfocus --sync "$help" && xdotool key Escape
wait_for "the help window to close" no_window_titled '^QZ\+\+ Help$'
shot gutter-100
text_100=$(ink_rows 1 28 200)
shortcut F5
answer_box zoom-run-box
wait_for "the canvas after F5" shows "$canvas_grey" zoom-run
for _ in 1 2 3; do shortcut ctrl+plus; done
wait_for "the window at 200 % in run mode" window_is 1000 ""
shortcut Escape
gutter_readable() {
  local text gutter t g
  shot gutter-after-zoom-in-run-mode
  text=$(ink_rows 2 44 400)
  gutter=$(ink_rows 2 4 32)
  [[ -z $keep ]] || printf 'text at 100 %%:\n%s\ntext:\n%s\ngutter:\n%s\n' "$text_100" "$text" "$gutter" >"$keep/gutter-bands.txt"
  [[ $(wc -l <<<"$text") -ge 3 && $(wc -l <<<"$gutter") -ge 3 ]] || return 1
  (( $(band_height "$text") * 10 >= $(band_height "$text_100") * 14 )) || return 1
  paste -d' ' <(head -n3 <<<"$text") <(head -n3 <<<"$gutter") |
    awk '{ mid = ($3 + $4) / 2; if (mid < $1 - 2 || mid > $2 + 2 || ($4 - $3) > ($2 - $1) + 4) bad = 1 } END { exit bad }'
}
wait_for "a readable gutter beside the program at 200 % after a zoom in run mode" gutter_readable
shortcut ctrl+0
wait_for "the window back at 100 %" window_is 500 "$START_HEIGHT"

# Each menu by its access key, and how tall it opens: Compile and Help
# hold two items each, File three and a separator, Edit five and one,
# and Tools, between Compile and Help, the most.
declare -A menu_height
open_menu() {  # LETTER: the menu's height, and its picture menu-LETTER
  local before popup
  xdotool windowfocus --sync "$main" || fail "cannot focus the main window"
  before=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | sort)
  xdotool key "alt+$1"
  wait_for "the menu opened by Alt+$1" more_windows_than "$(wc -l <<<"$before")"
  popup=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | sort) | head -n1)
  shot "menu-$1"
  menu_height[$1]=$(xdotool getwindowgeometry --shell "$popup" | sed -n 's/^HEIGHT=//p')
  xdotool key Escape
  wait_for "the menu of Alt+$1 to close" test "$(visible_windows)" -eq "$(wc -l <<<"$before")"
}
for letter in f e c t h; do open_menu "$letter"; done
(( menu_height[c] == menu_height[h] )) || fail "Compile and Help differ in height: ${menu_height[c]} and ${menu_height[h]}"
(( menu_height[f] > menu_height[c] && menu_height[e] > menu_height[f] && menu_height[t] > menu_height[e] )) \
  || fail "the menus are not the heights of their items: File ${menu_height[f]}, Edit ${menu_height[e]}, Compile ${menu_height[c]}, Tools ${menu_height[t]}, Help ${menu_height[h]}"

exit_workbench exit-question
[[ -z $(recovery_copies) ]] || fail "a recovery copy was left of a program that was never changed"

type_at_end() {  # a line typed after the sample's last line break
  xdotool windowfocus --sync "$main" || fail "cannot focus the main window"
  xdotool key ctrl+End
  xdotool type --delay 30 "$1"
}
compile_and_stop() {
  menu_command c o
  answer_box "$1-box"
  wait_for "the canvas in the editor's place" shows "$canvas_grey" "$1-run"
  [[ -z ${2:-} ]] || "$2"
  menu_command c s
  wait_for "the editor back in place" shows "$editor_white" "$1-stopped"
}
copy_holds() { local c; c=$(recovery_copies); [[ -n $c ]] && grep -q "$1" $c; }
copy_has_typing() { copy_holds 'Beep;' || fail "Compile wrote no recovery copy holding the typing"; }

start_workbench
wait_for "the editor on view" shows "$editor_white" second-start
type_at_end 'Beep;'
compile_and_stop typed copy_has_typing
xdotool windowfocus --sync "$main" && xdotool key ctrl+z
shot after-undo
# The text is the sample again, so the next Compile finds nothing unsaved
# and removes the copy.
compile_and_stop undone
[[ -z $(recovery_copies) ]] || fail "Ctrl+Z after Stop Compile did not undo the typing: $(cat $(recovery_copies))"
xdotool key ctrl+shift+z
wait_for "redo to bring the typing back in the copy" copy_holds 'Beep;'

# A workbench killed with unsaved work: its copy is offered at the next start.
type_at_end 'Cls;'
menu_command c o
answer_box killed-box
wait_for "the copy of the unsaved program" copy_holds 'Beep;Cls;'
killed_copy=$(recovery_copies)
kill -9 "$app_pid"
wait "$app_pid" 2>/dev/null
app_pid=
start_workbench
question=$(find_window '^QZ\+\+$')
[[ -n $question ]] || fail "no question about the killed workbench's program"
shot recovery-question
xdotool windowfocus --sync "$question" && xdotool key Return
wait_for "the question to close" no_window_titled '^QZ\+\+$'
own_copy_written() { [[ -n $(recovery_copies | grep -vxF "$killed_copy") ]]; }
wait_for "the program in this workbench's own copy" own_copy_written
[[ ! -e $killed_copy ]] || fail "the offered copy was not taken over"
copy_holds 'Beep;Cls;' || fail "the program brought back is not the one that was kept"
exit_workbench exit-with-unsaved-work
copy_holds 'Beep;Cls;' || fail "Exit with unsaved work lost the recovery copy"

# A program of twenty long pauses is stopped by Escape within a second: the
# notice shows in the canvas's corner; the next Escape brings the source
# back as it was: the editor looks as before the run, but for the caret.
rm -rf "$XDG_DATA_HOME"
{ printf '#BEGIN\r\nDrawLine(200,100);\r\n'; for _ in $(seq 20); do printf 'Delay=327;\r\n'; done; } >"$work/pauses.qz"
start_workbench "$work/pauses.qz"
wait_for "the editor on view" shows "$editor_white" pauses-edit
window_area="${WIDTH}x${HEIGHT}+${X}+${Y}"
convert "$work/screen.png" -crop "$window_area" "$work/before-run.png"
shortcut F5
wait_for "the canvas in the editor's place" shows "$canvas_grey" pauses-running
notice_shown() {  # near the canvas's bottom-left corner, the notice is not the canvas's grey
  shot pauses-stopped
  [[ $(convert "$work/screen.png" -format "%[hex:p{$((X + 10)),$((client_top + 264))}]" info:) != "$canvas_grey" ]]
}
before_stop=$(date +%s%N)
shortcut Escape
for _ in $(seq 50); do notice_shown && break; done
stopped_ms=$(( ($(date +%s%N) - before_stop) / 1000000 ))
notice_shown || fail "Escape did not stop the run of long pauses"
(( stopped_ms < 1000 )) || fail "Escape took $stopped_ms ms to stop the run"
shortcut Escape
wait_for "the editor after the stopped run" shows "$editor_white" pauses-source-back
convert "$work/screen.png" -crop "$window_area" "$work/after-stop.png"
changed=$(compare -metric AE "$work/before-run.png" "$work/after-stop.png" null: 2>&1)
(( ${changed%%.*} < 40 )) || fail "the editor shows $changed other pixels after the stopped run"

# Save Project by its key: the dialog takes a new name, and the file,
# written aside while the window waits, holds the program to its last byte.
shortcut ctrl+s
dialog=$(find_window '^Save Project$')
[[ -n $dialog ]] || fail "Ctrl+S opened no Save Project dialog"
xdotool windowfocus --sync "$dialog" && xdotool type --delay 10 "$work/saved.qz" && xdotool key Return
wait_for "the dialog to close" no_window_titled '^Save Project$'
wait_for "the saved project" test -s "$work/saved.qz"
cmp -s "$work/pauses.qz" "$work/saved.qz" || fail "Save Project wrote other bytes than the program's"
exit_workbench exit-after-pauses
echo "PASS"
