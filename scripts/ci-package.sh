#!/usr/bin/env bash
# The Debian package as a user gets it: built with CPack from build/ (which
# ./test has built), its contents checked against the list of what an
# installed workbench needs, its desktop files validated, its MIME package
# compiled, then the package unpacked into a staging root whose programs
# are run there: qzpp-run on an example, and qzpp on a virtual X server
# with a project argument, compiled, compared with the runner's drawing,
# and asked for its guide through a stand-in for xdg-open.
#
#   scripts/ci-package.sh [BUILD-DIR]
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)

fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "== $*"; }
for tool in cpack dpkg-deb desktop-file-validate appstreamcli update-mime-database Xvfb xdotool import convert compare identify; do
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

step "$(basename "$deb")"
dpkg-deb --info "$deb" || fail "dpkg-deb --info"
dpkg-deb --contents "$deb" | tee "$work/contents" || fail "dpkg-deb --contents"
for field in Package Version Maintainer Description Depends; do
  [[ -n $(dpkg-deb --field "$deb" "$field") ]] || fail "the package has no $field"
done
[[ $(dpkg-deb --field "$deb" Version) == "$version" ]] || fail "the package's version is not $version"
dpkg-deb --field "$deb" Depends | grep -q libqt6widgets6 || fail "Depends lacks the Qt libraries"
# Its dependencies resolve on this system, as apt install ./FILE.deb needs.
apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 \
  || { cat "$work/apt.log"; fail "apt-get cannot install the package"; }

expected=(usr/bin/qzpp usr/bin/qzpp-run usr/share/qzpp/Help.txt
          "usr/share/applications/$id.desktop" "usr/share/mime/packages/$id.xml"
          "usr/share/icons/hicolor/scalable/apps/$id.svg" "usr/share/metainfo/$id.metainfo.xml"
          usr/share/man/man1/qzpp.1 usr/share/man/man1/qzpp-run.1)
for size in 16 22 24 32 48 64 128 256; do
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

step "validating the desktop entry and the metainfo"
desktop-file-validate "$share/applications/$id.desktop" || fail "desktop-file-validate"
grep -qx 'Exec=qzpp %f' "$share/applications/$id.desktop" || fail "the desktop entry does not run qzpp %f"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
for size in 16 256; do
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

visible_windows() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l; }
find_window() { timeout 10 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n1; }
main=$(find_window '^ZU\+\+ Derazozo Didi 2$')
[[ -n $main ]] || fail "the main window did not appear: $(cat "$work/qzpp.log")"
eval "$(xdotool getwindowgeometry --shell "$main")"
client_top=$((Y + HEIGHT - 301))
canvas="498x261+$((X + 1))+$((client_top + 33))"

menu_command() {  # an access key on the menu bar, then the item's
  local before
  xdotool windowfocus --sync "$main" || fail "cannot focus the main window"
  before=$(visible_windows)
  xdotool key "alt+$1"
  wait_for "the menu opened by Alt+$1" test "$(visible_windows)" -gt "$before"
  xdotool key "$2"
}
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
timeout 10 tail --pid="$app_pid" -f /dev/null || fail "the workbench did not end after Exit"
wait "$app_pid" || fail "the workbench ended with a failure: $(cat "$work/qzpp.log")"
app_pid=
echo "PASS: the package"
