#!/usr/bin/env bash
# The README's picture of the workbench: the real window on a virtual X
# server, the README's first program (docs/first.qz) opened at start and
# compiled with F5, taken once its canvas shows what qzpp-run draws of the
# same program. The picture is the window alone, at the window's size; it
# replaces OUT only once it is whole.
#
#   scripts/screenshot.sh [OUT.png]      (docs/workbench.png by default)
#
# Needs build/qzpp and build/qzpp-run (./start or ./test builds them), and
# Xvfb, xdotool and ImageMagick (scripts/setup.sh --with-tests).
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$top/docs/workbench.png}
qzpp="$top/build/qzpp"
runner="$top/build/qzpp-run"
program="$top/docs/first.qz"

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in Xvfb xdotool import convert compare identify timeout; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh --with-tests installs it)"
done
[[ -x $qzpp && -x $runner ]] || fail "no $qzpp or $runner: build them first (./start or ./test)"
[[ -f $program ]] || fail "no $program"
# The README shows the program the picture shows.
while IFS= read -r line; do
  grep -qxF "    $line" "$top/README.md" || fail "README.md does not show the line \"$line\" of $program"
done <"$program"

. "$top/tests/e2e/xsession.sh"
start_x_server
# The pointer away from the window, so no read-out of the point under it
# shows on the canvas.
xdotool mousemove 1023 767

"$runner" --no-delay --png "$work/run.png" "$program" >"$work/run.jsonl" || fail "qzpp-run failed on $program"
cp "$program" "$work/first.qz"
# A home of its own: no recovery copy of an earlier run is offered.
mkdir -p "$work/home"
(cd "$work" && HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_CONFIG_HOME="$work/home/.config" \
   QT_QPA_PLATFORM=xcb exec "$qzpp" first.qz) >"$work/qzpp.log" 2>&1 &
app_pid=$!

main=$(timeout 10 xdotool search --sync --onlyvisible --name '^ZU\+\+ Derazozo Didi 2$' 2>/dev/null | head -n1)
[[ -n $main ]] || fail "the main window did not appear: $(cat "$work/qzpp.log")"
eval "$(xdotool getwindowgeometry --shell "$main")"   # X Y WIDTH HEIGHT of the window
# The canvas stands at 1,33 in the client area, the window's last 301 pixels.
canvas="498x261+$((X + 1))+$((Y + HEIGHT - 301 + 33))"
canvas_matches_run() {
  import -window root "$work/screen.png" || return 1
  convert "$work/screen.png" -crop "$canvas" +repage "$work/canvas.png" || return 1
  [[ $(compare -metric AE "$work/canvas.png" "$work/run.png" null: 2>&1) == 0 ]]
}

xdotool windowfocus --sync "$main" || fail "cannot focus the main window"
xdotool key F5
wait_for "the window's canvas to show what qzpp-run drew" canvas_matches_run

import -window "$main" "$work/window.png" || fail "no picture of the window"
size=$(identify -format '%wx%h' "$work/window.png") || fail "identify cannot read the picture"
[[ $size == "${WIDTH}x$HEIGHT" ]] || fail "the picture is $size, the window ${WIDTH}x$HEIGHT"
mkdir -p "$(dirname "$out")" || fail "cannot make the folder of $out"
# Written beside OUT and renamed over it, so OUT is never half a picture.
temporary=$(mktemp "$(dirname "$out")/.workbench-XXXXXX.png") || fail "cannot write beside $out"
# mktemp makes it private; the picture is as readable as any new file.
mode=$(printf '%o' $((0666 & ~0$(umask))))
if ! cp "$work/window.png" "$temporary" || ! cmp -s "$work/window.png" "$temporary" \
   || ! chmod "$mode" "$temporary" || ! mv -fT "$temporary" "$out"; then
  rm -f "$temporary"
  fail "cannot write $out"
fi
echo "$out: the workbench, $size"
