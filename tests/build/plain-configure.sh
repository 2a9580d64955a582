#!/usr/bin/env bash
# A plain configure builds as the project's scripts do: a fresh folder
# configured with no arguments at all (and one with an empty build type)
# gets RelWithDebInfo, and the flags that reach the compiler and the
# linker for the programs and their libraries are the scripts' own, but
# for -Werror, which the scripts add: optimised, with debug information,
# with the distribution's hardening.
#
# usage: plain-configure.sh SOURCE-DIR SCRATCH-DIR
set -uo pipefail
source=${1:?usage: plain-configure.sh SOURCE-DIR SCRATCH-DIR}
scratch=${2:?usage: plain-configure.sh SOURCE-DIR SCRATCH-DIR}
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$scratch" && mkdir -p "$scratch" || fail "cannot make $scratch"
# Nothing from the caller's environment reaches the configures.
configure() {  # FOLDER [OPTION...]
  local folder=$1; shift
  env -u CMAKE_BUILD_TYPE -u CMAKE_GENERATOR -u CFLAGS -u CXXFLAGS -u CPPFLAGS -u LDFLAGS \
    cmake -S "$source" -B "$folder" "$@" >"$folder.log" 2>&1 || { cat "$folder.log"; fail "configuring $folder failed"; }
}
configure "$scratch/plain"
configure "$scratch/empty" -DCMAKE_BUILD_TYPE=
# As scripts/build.sh configures its build.
configure "$scratch/scripts" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQZ_WERROR=ON

for folder in plain empty; do
  type=$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$scratch/$folder/CMakeCache.txt")
  [[ $type == RelWithDebInfo ]] || fail "$folder: the build type is \"$type\", not RelWithDebInfo"
done

# The compile and link lines of TARGET in FOLDER, its folder's name made
# FOLDER and -Werror left out.
flags() {  # FOLDER TARGET
  local files="$scratch/$1/CMakeFiles/$2.dir"
  [[ -f $files/flags.make && -f $files/link.txt ]] || fail "$1 has no compile or link line for $2"
  { sed -n 's/^CXX_FLAGS = //p' "$files/flags.make"; sed -n '1p' "$files/link.txt" | cut -d' ' -f2- | sed 's/ -o .*//'; } \
    | sed "s|$scratch/$1|FOLDER|g; s/ -Werror\( \|$\)/\1/g"
}
for target in qzpp qzpp-run qzengine qzshell qzrunner; do
  scripts=$(flags scripts "$target")
  for folder in plain empty; do
    [[ $(flags "$folder" "$target") == "$scripts" ]] \
      || fail "$folder: $target is built with \"$(flags "$folder" "$target")\", the scripts' build with \"$scripts\""
  done
done

# Those flags are the ones that count.
compile=$(flags plain qzpp-run | head -n1)
link=$(flags plain qzpp-run | tail -n1)
for flag in -O2 -g '-D_FORTIFY_SOURCE=[1-9]' -fstack-protector-strong; do
  [[ " $compile " == *" "$flag" "* ]] || fail "qzpp-run is compiled without $flag: $compile"
done
for flag in -O2 -Wl,-z,relro -Wl,-z,now; do
  [[ " $link " == *" $flag "* ]] || fail "qzpp-run is linked without $flag: $link"
done
echo "PASS: a plain configure builds RelWithDebInfo with the scripts' flags: $compile"
rm -rf "$scratch"
