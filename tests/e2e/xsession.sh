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

# Waits up to ten seconds for a shell condition; no step relies on timing.
wait_for() {
  local what=$1; shift
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.1
  done
  fail "timed out waiting for $what"
}

# Starts a server on a display it picks itself (it writes the number to
# fd 3) and points DISPLAY at it.
start_x_server() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  wait_for "the X server" test -s "$work/display"
  export DISPLAY=":$(head -n1 "$work/display")"
}
