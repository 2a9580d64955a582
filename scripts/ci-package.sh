#!/usr/bin/env bash
# The Debian package as a user gets it: built with CPack from build/ (which
# ./test has built), checked by lintian, its contents checked against the
# list of what an installed workbench needs, its desktop files validated,
# its MIME package compiled, its manual pages checked against the
# programs' usage, then the package unpacked into a staging root whose
# programs are run there: qzpp-run on an example, and qzpp on a virtual X
# server with a project argument, compiled, compared with the runner's
# drawing, and asked for its guide through a stand-in for xdg-open. Last,
# the package is built twice more from copies of the source in two other
# folders, and the two must be the same to the byte.
#
#   scripts/ci-package.sh [BUILD-DIR]
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)

fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "== $*"; }
for tool in cpack dpkg-deb lintian git readelf desktop-file-validate appstreamcli update-mime-database Xvfb xdotool import convert compare identify; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh --with-tests installs it)"
done

. "$top/tests/e2e/xsession.sh"

identity="$build/packaging/AppIdentity.h"
id=$(sed -n 's/.*Id\[\] = "\(.*\)";/\1/p' "$identity")
version=$(sed -n 's/.*Version\[\] = "\(.*\)";/\1/p' "$identity")
[[ -n $id && -n $version ]] || fail "no application id or version in $identity"

step "building the package"
rm -f "$build"/qzpp_*.deb
(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
deb="$build/qzpp_${version}_$(dpkg --print-architecture).deb"
[[ -f $deb ]] || fail "no $deb"

step "lintian --pedantic on $(basename "$deb")"
# Every error and warning fails; the informational notes are shown.
lintian --pedantic --display-info --fail-on error,warning "$deb" 2>&1 | tee "$work/lintian.log"
((PIPESTATUS[0] == 0)) || fail "lintian found errors or warnings in the package"
# Its notes on hardening (fortify, bind now) are informational: they fail
# here. "No fortify functions" also comes from a program built with
# _FORTIFY_SOURCE whose calls the compiler found nothing to check in (its
# own documentation says so), so that one note stands only where the
# program's objects were built without the flag.
! grep -E '^[EWIP]: .* hardening-' "$work/lintian.log" | grep -v 'hardening-no-fortify-functions' \
  || fail "lintian says a program lacks a hardening flag"
for program in qzpp qzpp-run; do
  if grep -qE "hardening-no-fortify-functions \[usr/bin/$program\]" "$work/lintian.log"; then
    grep -qs -- '-D_FORTIFY_SOURCE=' "$build/CMakeFiles/$program.dir/flags.make" \
      || fail "lintian says $program has no fortified functions, and it was built without _FORTIFY_SOURCE"
  fi
done

step "$(basename "$deb")"
dpkg-deb --info "$deb" || fail "dpkg-deb --info"
dpkg-deb --contents "$deb" | tee "$work/contents" || fail "dpkg-deb --contents"
for field in Package Version Maintainer Description Depends; do
  [[ -n $(dpkg-deb --field "$deb" "$field") ]] || fail "the package has no $field"
done
[[ $(dpkg-deb --field "$deb" Version) == "$version" ]] || fail "the package's version is not $version"
dpkg-deb --field "$deb" Depends | grep -q libqt6widgets6 || fail "Depends lacks the Qt libraries"
dpkg-deb --field "$deb" Suggests | grep -qw qt6-wayland || fail "the package does not suggest qt6-wayland"
# Its dependencies resolve on this system, as apt install ./FILE.deb needs.
apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 \
  || { cat "$work/apt.log"; fail "apt-get cannot install the package"; }

expected=(usr/bin/qzpp usr/bin/qzpp-run usr/share/qzpp/Help.txt
          "usr/share/applications/$id.desktop" "usr/share/mime/packages/$id.xml"
          "usr/share/icons/hicolor/scalable/apps/$id.svg" "usr/share/metainfo/$id.metainfo.xml"
          usr/share/man/man1/qzpp.1.gz usr/share/man/man1/qzpp-run.1.gz
          usr/share/doc/qzpp/copyright usr/share/doc/qzpp/changelog.gz)
read -ra icon_sizes <"$build/packaging/icon-sizes" || fail "no $build/packaging/icon-sizes: the build writes the icon's sizes there"
for size in "${icon_sizes[@]}"; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for example in "$top"/examples/*.qz; do
  expected+=("usr/share/qzpp/examples/$(basename "$example")")
done
awk '{print $NF}' "$work/contents" | sed 's|^\./||' >"$work/paths"
for path in "${expected[@]}"; do
  grep -qxF "$path" "$work/paths" || fail "the package lacks $path"
done
echo "all ${#expected[@]} files present"

root="$work/root"
dpkg -x "$deb" "$root" || fail "dpkg -x"
share="$root/usr/share"

step "the programs are built with the distribution's hardening flags"
for program in qzpp qzpp-run; do
  binary="$root/usr/bin/$program"
  # Read whole first: grep -q ending early would fail the pipe.
  readelf -lW -dW --dyn-syms "$binary" >"$work/$program.elf" || fail "readelf $program"
  grep -q GNU_RELRO "$work/$program.elf" || fail "$program has no RELRO segment"
  grep -qE 'BIND_NOW|FLAGS_1.* NOW' "$work/$program.elf" || fail "$program does not bind at once"
  grep -q __stack_chk_fail "$work/$program.elf" || fail "$program has no stack protector"
done
echo "RELRO, immediate binding and the stack protector in both"

step "validating the desktop entry and the metainfo"
# Not even a hint: one main category, so the workbench is listed once.
desktop-file-validate "$share/applications/$id.desktop" >"$work/desktop.log" 2>&1 || { cat "$work/desktop.log"; fail "desktop-file-validate"; }
[[ ! -s $work/desktop.log ]] || { cat "$work/desktop.log"; fail "desktop-file-validate has remarks"; }
grep -qx 'Exec=qzpp %f' "$share/applications/$id.desktop" || fail "the desktop entry does not run qzpp %f"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
grep -q '<project_license>MIT</project_license>' "$share/metainfo/$id.metainfo.xml" || fail "the metainfo does not name the MIT licence"
grep -q '^License: Expat$' "$share/doc/qzpp/copyright" || fail "the copyright file names no Expat licence"
# A screenshot only where a real address was configured; no placeholder
# address anywhere in the package.
screenshot_url=$(sed -n 's/^QZ_SCREENSHOT_URL:STRING=//p' "$build/CMakeCache.txt")
if [[ -z $screenshot_url ]] && grep -q '<screenshot' "$share/metainfo/$id.metainfo.xml"; then
  fail "the metainfo names a screenshot though no address is configured"
fi
if grep -rIl -E '[a-z0-9.-]*example\.(org|com|net)' "$root"; then
  fail "the files above hold a placeholder address"
fi
[[ $(dpkg-deb --field "$deb" Maintainer) != *example.org* ]] || fail "the Maintainer is a placeholder"

step "the manual pages name every option of the programs' usage"
man_text() { zcat "$share/man/man1/$1.1.gz" | sed 's/\\-/-/g'; }
check_options() {  # PROGRAM: each option its --help names is in its manual
  local program=$1 option
  "$root/usr/bin/$program" --help >"$work/$program.help" || fail "$program --help failed"
  man_text "$program" >"$work/$program.man"
  for option in $(grep -oE '(^|[^A-Za-z0-9-])--?[a-z][a-z0-9-]*' "$work/$program.help" | grep -oE -- '--?[a-z][a-z0-9-]*' | sort -u); do
    grep -qE -- "(^|[^a-z-])$option([^a-z-]|$)" "$work/$program.man" || fail "man $program does not name $option"
  done
}
check_options qzpp
check_options qzpp-run
grep -q 'recovery-PID-LETTERS.qz' "$work/qzpp.man" || fail "man qzpp does not name the recovery copies"
grep -q 'QtProject.conf' "$work/qzpp.man" || fail "man qzpp does not name the file dialog's settings"
for size in "${icon_sizes[@]}"; do
  [[ $(identify -format '%wx%h' "$share/icons/hicolor/${size}x${size}/apps/$id.png") == "${size}x${size}" ]] \
    || fail "the ${size}x$size icon has another size"
done

step "the MIME package maps .qz names to its type"
type=$(sed -n 's/.*mime-type type="\([^"]*\)".*/\1/p' "$share/mime/packages/$id.xml")
grep -q "^MimeType=$type;" "$share/applications/$id.desktop" || fail "the desktop entry does not name $type"
mkdir -p "$work/mime/packages"
cp "$share/mime/packages/$id.xml" "$work/mime/packages/"
update-mime-database "$work/mime" || fail "update-mime-database"
# A case-sensitive glob would carry ":cs" after the pattern.
grep -qx "[0-9]*:$type:\*\.qz" "$work/mime/globs2" || fail "globs2 has no case-blind *.qz for $type: $(cat "$work/mime/globs2")"
grep -qx "$type text/plain" "$work/mime/subclasses" || fail "$type is no sub-class of text/plain"
grep "$type" "$work/mime/globs2"

step "the staged qzpp-run runs an example"
example="$share/qzpp/examples/house.qz"
"$root/usr/bin/qzpp-run" --no-delay --png "$work/run.png" "$example" >"$work/run.out" \
  || fail "qzpp-run failed: $(cat "$work/run.out")"
head -n1 "$work/run.out" | grep -q '"event":"run"' || fail "qzpp-run printed no run line"
[[ $(identify -format '%wx%h' "$work/run.png") == 498x261 ]] || fail "qzpp-run wrote no 498x261 PNG"
"$root/usr/bin/qzpp" --version | grep -qx "qzpp $version" || fail "qzpp --version"
"$root/usr/bin/qzpp-run" --help | grep -q -- "--png" || fail "qzpp-run --help prints no usage"
"$root/usr/bin/qzpp-run" --version | grep -q "$version" || fail "qzpp-run --version"

step "the staged qzpp opens its argument, compiles it and finds its guide"
start_x_server
mkdir -p "$work/bin"
cat >"$work/bin/xdg-open" <<STANDIN
#!/bin/sh
printf '%s\n' "\$@" >"$work/xdg-open.tmp" && mv "$work/xdg-open.tmp" "$work/xdg-open.args"
STANDIN
chmod +x "$work/bin/xdg-open"
# A home of its own, so no recovery copy of an earlier run is offered.
mkdir -p "$work/home"
(cd "$work" && HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_CONFIG_HOME="$work/home/.config" \
   PATH="$work/bin:$PATH" QT_QPA_PLATFORM=xcb exec "$root/usr/bin/qzpp" "$example") >"$work/qzpp.log" 2>&1 &
app_pid=$!

main=$(find_window '^ZU\+\+ Derazozo Didi 2$')
[[ -n $main ]] || fail "the main window did not appear: $(cat "$work/qzpp.log")"
# The desktop entry's StartupWMClass is the window's class, so a dock
# matches the window to its launcher.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$share/applications/$id.desktop")
[[ -n $wm_class ]] || fail "the desktop entry has no StartupWMClass"
xdotool search --class "^$wm_class\$" 2>/dev/null | grep -qx "$main" || fail "the main window's class is not $wm_class"
eval "$(xdotool getwindowgeometry --shell "$main")"
client_top=$((Y + HEIGHT - 301))
canvas="498x261+$((X + 1))+$((client_top + 33))"

# How many pixels of the window's canvas differ from the runner's drawing.
canvas_matches_run() {
  import -window root "$work/screen.png" || return 1
  convert "$work/screen.png" -crop "$canvas" +repage "$work/canvas.png" || return 1
  [[ $(compare -metric AE "$work/canvas.png" "$work/run.png" null: 2>&1) == 0 ]]
}

menu_command c o
wait_for "the window's canvas to show what qzpp-run drew" canvas_matches_run
# The window as the metainfo's screenshot shows it, kept for a look.
import -window "$main" "$build/package-window.png" || fail "no screenshot of the window"
menu_command c s
menu_command h s
wait_for "the stand-in xdg-open to be called" test -s "$work/xdg-open.args"
opened=$(head -n1 "$work/xdg-open.args")
opened=${opened#file://}
[[ $opened == "$share/qzpp/Help.txt" ]] || fail "See Help Guid opened $opened, not $share/qzpp/Help.txt"

menu_command f x
box=$(find_window '^QZ\+\+$')
[[ -n $box ]] || fail "Exit asked nothing"
xdotool windowfocus --sync "$box" && xdotool key Return
wait_for_end "$app_pid" || fail "the workbench did not end after Exit"
wait "$app_pid" || fail "the workbench ended with a failure: $(cat "$work/qzpp.log")"
app_pid=

step "two builds from two other folders give the same package, byte for byte"
# The source as it stands (committed or not) is copied twice, the first
# copy's files with the time of their copying, as a fresh checkout has, the
# second's all from 2001; the copies differ in their folders, the umask and
# the time zone, and are built at different times. Every time stamp in the
# package is the last commit's, which the copies (having no history) are
# given when they are configured only: the build and cpack take it from
# the build's own settings.
epoch=$(git -C "$top" log -1 --format=%ct) || fail "no last commit in $top"
unset SOURCE_DATE_EPOCH
copy_source() {  # FOLDER
  mkdir -p "$1"
  (cd "$top" && git ls-files -z --cached --others --exclude-standard \
     | while IFS= read -r -d '' f; do [[ -e $f ]] && printf '%s\0' "$f"; done \
     | tar --null -T - -cf -) | tar -xmf - -C "$1"
}
jobs=$(( ($(nproc) + 1) / 2 ))
build_copy() {  # SOURCE UMASK TZ: the package built in SOURCE/build
  (umask "$2" && export TZ="$3" \
     && SOURCE_DATE_EPOCH=$epoch cmake -S "$1" -B "$1/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQZ_BENCH=OFF \
          -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
     && cmake --build "$1/build" -j"$jobs" --target qzpp qzpp-run icons compressed-docs \
     && cd "$1/build" && cpack -G DEB) >"$1.log" 2>&1
}
first="$work/first/qzpp"
second="$work/second-folder/deeper/qzpp"
copy_source "$first" || fail "cannot copy the source to $first"
copy_source "$second" && find "$second" -exec touch -h -d @978307200 {} + || fail "cannot copy the source to $second"
build_copy "$first" 0022 UTC & first_pid=$!
build_copy "$second" 0002 Pacific/Kiritimati & second_pid=$!
wait "$first_pid" || { tail -n 40 "$first.log"; fail "the first copy's package did not build"; }
wait "$second_pid" || { tail -n 40 "$second.log"; fail "the second copy's package did not build"; }
one="$first/build/$(basename "$deb")"
two="$second/build/$(basename "$deb")"
if ! cmp "$one" "$two"; then
  mkdir -p "$work/one" "$work/two"
  dpkg-deb -R "$one" "$work/one" && dpkg-deb -R "$two" "$work/two"
  diff -r "$work/one" "$work/two" | head -n 20
  fail "two builds of one source gave different packages"
fi
stamp=$(TZ=UTC date -d "@$epoch" '+%Y-%m-%d %H:%M')
[[ $(TZ=UTC dpkg-deb --contents "$one" | awk '{print $4" "$5}' | sort -u) == "$stamp" ]] \
  || fail "the package's file times are not all the last commit's ($stamp)"
echo "both $(stat -c %s "$one") bytes, $(sha256sum <"$one" | cut -c1-16)..., every file dated $stamp"
echo "PASS: the package"
