#!/usr/bin/env bash
# The checks that follow the ordinary test run: the whole suite built with
# AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzzer for a
# fixed time. Fails on any test failure, sanitizer report, leak or crash.
#
#   scripts/ci-extra.sh [--fuzz-seconds N]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
fuzz_seconds=60
if [[ "${1:-}" == "--fuzz-seconds" ]]; then
  fuzz_seconds=$2
fi
jobs=$(nproc)

# Leaks inside Qt's own libraries only; see the file.
suppressions="$top/fuzz/lsan.supp"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0"

echo "== sanitizer build of the test suite"
asan="$top/build-asan"
cmake -S "$top" -B "$asan" -DCMAKE_BUILD_TYPE=Debug -DQZ_SANITIZE=ON -DQZ_BENCH=OFF -DQZ_WERROR=ON >/dev/null
cmake --build "$asan" -j"$jobs"
(cd "$asan" && ctest --output-on-failure -j"$jobs")

echo "== fuzzers"
fuzz="$top/build-fuzz"
CC=clang CXX=clang++ cmake -S "$top" -B "$fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQZ_FUZZ=ON -DQZ_WERROR=ON >/dev/null
cmake --build "$fuzz" -j"$jobs" --target fuzz_run fuzz_project

# Each fuzzer writes what it finds to its own corpus folder and starts from
# the committed seeds, the examples and the golden programs. A run that
# needs more than 10 s or 2 GB counts as a failure, as a crash or a leak does.
run_fuzzer() {
  local name=$1; shift
  local corpus="$fuzz/corpus/$name" artifacts="$fuzz/artifacts/$name"
  rm -rf "$artifacts"
  mkdir -p "$corpus" "$artifacts"
  "$fuzz/fuzz/$name" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$@" "$corpus" \
    "$top/fuzz/seeds/${name#fuzz_}" "$top/examples" "$top/tests/golden" \
    >"$fuzz/$name.log" 2>&1
}

status=0
run_fuzzer fuzz_run -dict="$top/fuzz/run.dict" & run_pid=$!
run_fuzzer fuzz_project & project_pid=$!
for pair in "fuzz_run:$run_pid" "fuzz_project:$project_pid"; do
  name=${pair%%:*}
  if wait "${pair#*:}" && [[ -z "$(ls -A "$fuzz/artifacts/$name")" ]]; then
    echo "$name: clean, $(grep -m1 -o 'stat::number_of_executed_units: [0-9]*' "$fuzz/$name.log" | grep -o '[0-9]*$') inputs in ${fuzz_seconds} s"
  else
    echo "$name: FAILED; its log follows, its inputs are in $fuzz/artifacts/$name" >&2
    tail -n 80 "$fuzz/$name.log" >&2
    status=1
  fi
done
exit $status
