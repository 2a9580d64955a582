# Sourced by the scripts that drive a real window on a virtual X server:
# a scratch folder, the server and the program ended (and the folder
# removed) on exit, a wait for a condition, and the server itself. The
# sourcing script defines fail.

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# How long any one step may take: far more than it needs on a loaded
# machine, as a step waits for its condition and never for a time.
# QZ_WAIT_SECONDS changes it.
wait_seconds=${QZ_WAIT_SECONDS:-60}

# Waits for a shell condition, polled every tenth of a second, until it
# holds or wait_seconds have passed by the clock (however long each poll
# takes); no step relies on timing. The condition is a command run at
# every poll: a "$(...)" among its words would be read only once, before
# the first poll.
wait_for() {
  local what=$1; shift
  local deadline=$((SECONDS + wait_seconds))
  until "$@"; do
    ((SECONDS < deadline)) || fail "timed out after ${wait_seconds} s waiting for $what"
    sleep 0.1
  done
}

# The first visible window whose title matches the pattern, waited for as
# long as any step; empty when none appears.
find_window() { timeout "$wait_seconds" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n1; }

# Waits for the process to end, as long as any step; fails when it does not.
wait_for_end() {
  timeout "$wait_seconds" tail --pid="$1" -f /dev/null
}

# The program's visible windows (app_pid), and whether there are more of
# them than a count: a menu or a box that has opened.
visible_windows() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l; }
more_windows_than() { (($(visible_windows) > $1)); }
# Whether no visible window has a title matching the pattern.
no_window_titled() { [[ -z $(xdotool search --onlyvisible --name "$1" 2>/dev/null) ]]; }

menu_command() {  # on the main window (main): an access key on the menu bar, then the item's
  local before
  xdotool windowfocus --sync "$main" || fail "cannot focus the main window"
  before=$(visible_windows)
  xdotool key "alt+$1"
  wait_for "the menu opened by Alt+$1" more_windows_than "$before"
  xdotool key "$2"
}

# Starts a server on a display it picks itself (it writes the number to
# fd 3) and points DISPLAY at it.
start_x_server() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  wait_for "the X server" test -s "$work/display"
  export DISPLAY=":$(head -n1 "$work/display")"
}
