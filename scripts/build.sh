#!/usr/bin/env bash
# Configures and builds into build/ beside this folder, warnings as errors.
#
#   scripts/build.sh [--quiet [--caller COMMAND]] [--set-up | --set-up-for-tests] [TARGET ...]
#
# With TARGETs, only they and what they need are built (./start builds the
# two programs); without, everything, the tests and benchmarks too.
# --set-up and --set-up-for-tests first install what is missing
# (scripts/setup.sh, the second with the test tools). --quiet sends every
# step's output to build/build.log and shows one line a step instead, the
# build's with its progress; a step that fails prints the log's last 20
# lines, its path and what to try, COMMAND again (./start, ./test) among
# it. CMAKE_BUILD_PARALLEL_LEVEL sets how many
# jobs build at once (the number of processors by default).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build"
log="$build/build.log"

usage="usage: $0 [--quiet [--caller COMMAND]] [--set-up | --set-up-for-tests] [TARGET ...]"
quiet=
caller="the same command"
setup=()
targets=()
while (($#)); do
  argument=$1; shift
  case $argument in
    --quiet) quiet=1 ;;
    --caller) (($#)) || { echo "$usage" >&2; exit 2; }; caller=$1; shift ;;
    --set-up) setup=("$top/scripts/setup.sh") ;;
    --set-up-for-tests) setup=("$top/scripts/setup.sh" --with-tests) ;;
    -*) echo "$usage" >&2; exit 2 ;;
    *) targets+=("$argument") ;;
  esac
done
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
# The progress line is redrawn in place only on a terminal; elsewhere (a
# CI log) each step is one plain line.
terminal=
[[ -n $quiet && -t 1 ]] && terminal=1

# The set-up line a failed step advises: the packages set-up was installing
# when it failed, else the set-up script itself.
setup_line() {
  local packages
  packages=$(sed -n 's/^Installing: //p' "$log" 2>/dev/null | tail -n1)
  if [[ -n $packages ]]; then
    echo "sudo apt-get install $packages"
  else
    echo "$top/scripts/setup.sh"
  fi
}

# A failed step in quiet mode: the end of the log, where it is, what to try.
failed() {
  local step=$1 advice=$2
  [[ -n $terminal ]] && echo
  {
    echo "$step failed. The last 20 lines of its log:"
    tail -n 20 "$log" | sed 's/^/    /'
    echo "The whole log: $log"
    echo "What to try: run $caller again ($advice)."
    echo "A package that is missing is installed by: $(setup_line)"
  } >&2
  exit 1
}

# step NAME TEXT ADVICE COMMAND...: runs COMMAND, its output in the log
# when quiet, TEXT on the terminal.
step() {
  local name=$1 text=$2 advice=$3; shift 3
  if [[ -z $quiet ]]; then
    "$@"
    return
  fi
  echo "$text"
  "$@" >>"$log" 2>&1 </dev/null || failed "$name" "$advice"
}

# Reads the build's output, keeps it in the log and shows make's percentage
# for the target being built, TARGET (N of M), on one line.
progress() {
  local line index=0 what percent=0
  local count=${#targets[@]}
  label() {
    if ((count == 0)); then
      what="Building the workbench, its tests and benchmarks"
    else
      what="Building ${targets[index]} ($((index + 1)) of $count)"
    fi
  }
  label
  [[ -n $terminal ]] || echo "$what"
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    if [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then
      percent=${BASH_REMATCH[1]}
      [[ -n $terminal ]] && printf '\r\033[K%s: %s%%' "$what" "$percent"
    fi
    if ((count > 0 && index + 1 < count)) && [[ $line == *"Built target ${targets[index]}" ]]; then
      index=$((index + 1))
      label
      [[ -n $terminal ]] || echo "$what"
    fi
  done
}

# Named targets built before leave a stamp, made just before that build
# began: when nothing in the source folder (build folders and .git aside)
# is newer and the programs are there, the build has nothing to do and is
# not asked, so a second ./start opens the window at once. A change
# outside the folder (a newer Qt) is built by ./test, or by the next
# start after any change to the sources.
stamp="$build/built-$(IFS=+; echo "${targets[*]:-all}").stamp"
up_to_date() {
  local target
  ((${#targets[@]})) && [[ -f $stamp ]] || return 1
  for target in "${targets[@]}"; do
    [[ -x $build/$target ]] || return 1
  done
  [[ -z $(find "$top" -mindepth 1 \( -path "$top/build*" -o -path "$top/.git" \) -prune \
            -o -newer "$stamp" -print -quit) ]]
}

build_all() {
  local started=$SECONDS status
  if up_to_date; then
    echo "Up to date: ${targets[*]}"
    return
  fi
  : >"$stamp.new"
  set +e
  cmake --build "$build" -j"$jobs" ${targets[@]+--target "${targets[@]}"} 2>&1 | progress
  status=${PIPESTATUS[0]}
  set -e
  if ((status != 0)); then
    failed "Building" "a change of yours may not compile yet; after a pull or a move of the folder, remove build/ first"
  fi
  mv -f "$stamp.new" "$stamp"
  if [[ -n $terminal ]]; then
    printf '\r\033[K'
  fi
  echo "Built in $((SECONDS - started)) s; the log is $log"
}

# The folder is configured once with the project's options; a configured
# folder is brought up to date by the build itself when a CMakeLists.txt or
# the guide changes.
configured() {
  [[ -f $build/Makefile && -f $build/CMakeCache.txt ]] \
    && grep -qx 'QZ_WERROR:BOOL=ON' "$build/CMakeCache.txt" \
    && grep -qx 'CMAKE_BUILD_TYPE:STRING=RelWithDebInfo' "$build/CMakeCache.txt"
}

mkdir -p "$build"
[[ -z $quiet ]] || : >"$log"
if ((${#setup[@]})); then
  step "Set-up" "Checking the Debian packages the build needs (installing any that are missing)" \
       "apt-get may have been busy or the network down" "${setup[@]}"
fi
# A plain configure gives the same build but for -Werror
# (tests/build/plain-configure.sh holds it to these options).
configure() {
  cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQZ_WERROR=ON
}
if configured; then
  :
elif [[ -n $quiet ]]; then
  step "Configuring" "Configuring the build in $build" "if it fails again, remove build/ first" configure
else
  configure >/dev/null
fi
if [[ -z $quiet ]]; then
  cmake --build "$build" -j"$jobs" ${targets[@]+--target "${targets[@]}"}
else
  build_all
fi
