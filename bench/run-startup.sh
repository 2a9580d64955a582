#!/usr/bin/env bash
# Runs the start-up benchmark on a virtual X server of its own.
#
#   bench/run-startup.sh [BUILD-DIR] [bench_startup options...]
#
# BUILD-DIR is the build holding bench/bench_startup and qzpp (build-bench
# beside this folder by default); the options go to bench_startup.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build-bench"}
shift || true
launcher="$build/bench/bench_startup"
[[ -x "$launcher" ]] || { echo "no $launcher: build the benchmarks first" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 2; }

# The server picks a free display and writes its number to fd 3.
numbers=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numbers" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -f "$numbers"' EXIT
for _ in $(seq 100); do
  [[ -s "$numbers" ]] && break
  sleep 0.1
done
[[ -s "$numbers" ]] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(head -n1 "$numbers")" "$launcher" "$@"
