#!/usr/bin/env bash
# A plain build against the project's scripts' build, side by side, from
# one fresh clone of the last commit: `cmake -S . -B b && cmake --build b`
# (nothing more, as a packager or a school's IT person would start it)
# and `scripts/build.sh qzpp qzpp-run` (build/ of the clone). Prints the
# size of each program in both builds, as built and stripped as the
# package ships it, and the time qzpp-run of each build takes on a
# 400,000-line program, as `name: value` lines with the ratios' verdicts.
#
#   bench/plain-build.sh [--samples N] [--keep FOLDER]
#
# Runs of the two builds alternate, N of each (7 by default) after a
# warm-up of each; a time is the median. --keep builds in FOLDER (made
# anew) and leaves it, else in a scratch folder that is removed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
samples=7
keep=
while (($#)); do
  case $1 in
    --samples) samples=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    *) echo "usage: $0 [--samples N] [--keep FOLDER]" >&2; exit 2 ;;
  esac
done
if [[ -n $keep ]]; then
  rm -rf "$keep" && mkdir -p "$keep"
  scratch=$(cd "$keep" && pwd)
else
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
fi

clone="$scratch/clone"
git clone -q "$top" "$clone"
echo "commit: $(git -C "$clone" rev-parse --short HEAD)"
(cd "$clone" && env -u CMAKE_BUILD_TYPE cmake -S . -B b && cmake --build b) >"$scratch/plain.log" 2>&1 \
  || { tail -n 20 "$scratch/plain.log"; echo "the plain build failed" >&2; exit 1; }
"$clone/scripts/build.sh" --quiet qzpp qzpp-run >"$scratch/scripts.log" 2>&1 \
  || { tail -n 20 "$scratch/scripts.log"; echo "the scripts' build failed" >&2; exit 1; }
plain="$clone/b"
scripts="$clone/build"
echo "plain.build_type: $(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$plain/CMakeCache.txt")"

# verdict RATIO GOAL: held when RATIO is at most GOAL.
verdict() { awk -v r="$1" -v g="$2" 'BEGIN { print (r <= g ? "held" : "MISSED") }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

for program in qzpp qzpp-run; do
  for build in plain scripts; do
    folder=${!build}
    strip -o "$scratch/$program.$build.stripped" "$folder/$program"
    echo "size.$program.$build: $(stat -c %s "$folder/$program") bytes as built, $(stat -c %s "$scratch/$program.$build.stripped") stripped"
  done
  r=$(ratio "$(stat -c %s "$scratch/$program.plain.stripped")" "$(stat -c %s "$scratch/$program.scripts.stripped")")
  echo "ratio.size.$program.stripped_plain_vs_scripts: $r (goal: at most 1.05, $(verdict "$r" 1.05))"
done

# #BEGIN, then 400,000 lines of moves, lines and points in turn.
program="$scratch/long.qz"
awk 'BEGIN {
  printf "#BEGIN\r\n"
  for (i = 0; i < 400000; i++) {
    x = (i * 7) % 498; y = (i * 13) % 261
    k = i % 4
    if (k == 0) printf "CurrentX=%d;\r\n", x
    else if (k == 1) printf "CurrentY=%d;\r\n", y
    else if (k == 2) printf "DrawLine(%d,%d);\r\n", y, x % 261
    else printf "Plot(%d,%d);\r\n", x * 15, y * 15
  }
}' >"$program"
echo "program: $(($(wc -l <"$program"))) lines, $(stat -c %s "$program") bytes"

run_once() {  # BUILD-FOLDER: prints the seconds one run takes
  local start end
  start=$(date +%s.%N)
  "$1/qzpp-run" --no-delay "$program" >/dev/null || { echo "qzpp-run of $1 failed" >&2; exit 1; }
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f\n", e - s }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
run_once "$plain" >/dev/null
run_once "$scripts" >/dev/null
: >"$scratch/plain.times"
: >"$scratch/scripts.times"
for _ in $(seq "$samples"); do
  run_once "$plain" >>"$scratch/plain.times"
  run_once "$scripts" >>"$scratch/scripts.times"
done
plain_time=$(median <"$scratch/plain.times")
scripts_time=$(median <"$scratch/scripts.times")
echo "time.qzpp-run.plain: $plain_time s"
echo "time.qzpp-run.scripts: $scripts_time s"
r=$(ratio "$plain_time" "$scripts_time")
echo "ratio.time.qzpp-run.plain_vs_scripts: $r (goal: at most 1.1, $(verdict "$r" 1.1))"
