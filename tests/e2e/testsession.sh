# Sourced first by the tests that drive the real workbench: skip (status
# 77) when a tool is missing, fail, the virtual X server started (see
# xsession.sh), and a data folder of the test's own for the workbench's
# recovery copies.

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in Xvfb xdotool import convert timeout; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

. "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"
start_x_server

export XDG_DATA_HOME="$work/data"
recovery_copies() { find "$XDG_DATA_HOME" -name 'recovery-*.qz' 2>/dev/null | sort; }
