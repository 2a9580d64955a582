#!/usr/bin/env bash
# The Debian package as a packager makes it and a user gets it. The source
# as it stands (committed or not) is copied to two folders and built there
# with a plain configure (no build type given), once by root and once by a
# scratch user (uid 65534, through setpriv); each copy makes the package
# with CI's own declared maintainer, the first as a user with no git
# identity after a first try with none declared, which must stop with its
# one line; the two packages must be the same to the byte. The first is
# then checked by lintian, its contents against the list of what an
# installed workbench needs, its desktop files validated, its MIME package
# compiled, its manual pages checked against the programs' usage, then
# unpacked into a staging root whose programs are run there: qzpp-run on
# an example, and qzpp on a virtual X server with a project argument,
# compiled, compared with the runner's drawing, and asked for its guide
# through a stand-in for xdg-open.
#
#   scripts/ci-package.sh [OUT-DIR]
#
# OUT-DIR (build/ by default) receives the package and a screenshot of the
# staged window.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$top/build}" && cd "${1:-$top/build}" && pwd)

fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "== $*"; }
for tool in cmake cpack dpkg-deb lintian git readelf desktop-file-validate appstreamcli appstream-util update-mime-database setpriv Xvfb xdotool import convert compare identify; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh --with-tests installs it)"
done

. "$top/tests/e2e/xsession.sh"

# CI's own declarations for the packages it makes: a maintainer and a web
# page at a reserved name that no one else's address can be. Nothing in the
# package may carry another address.
ci_name="QZ++ CI"
ci_email="ci@qzpp.invalid"
ci_maintainer="$ci_name <$ci_email>"
ci_homepage="https://qzpp.invalid/"

step "two builds of the source, in two folders by two users"
# The copies differ in their folders, their owners, the umask and the time
# zone, and are built at different times; the first copy's files have the
# time of their copying, as a fresh checkout has, the second's are all
# from 2001. Every time stamp in the package is the last commit's, which
# the copies (having no history) are given when they are configured only:
# the build and cpack take it from the build's own settings.
epoch=$(git -C "$top" log -1 --format=%ct) || fail "no last commit in $top"
unset SOURCE_DATE_EPOCH DEBFULLNAME DEBEMAIL
copy_source() {  # FOLDER
  mkdir -p "$1"
  (cd "$top" && git ls-files -z --cached --others --exclude-standard \
     | while IFS= read -r -d '' f; do [[ -e $f ]] && printf '%s\0' "$f"; done \
     | tar --null -T - -cf -) | tar -xmf - -C "$1"
}
# The second user: a scratch one when this runs as root (as CI does),
# else the same user, which the log says.
as_second=()
if (($(id -u) == 0)); then
  as_second=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  echo "the second copy is built by uid 65534"
else
  echo "not root: the second copy is built by this user too"
fi
# No git identity for the first: a home of its own with no settings, and
# none of the system's. The second user has one, which must change nothing.
mkdir -p "$work/home-one" "$work/home-two"
git config --file "$work/home-two/.gitconfig" user.name "Someone Else"
git config --file "$work/home-two/.gitconfig" user.email "someone@elsewhere.test"
as_user() {  # first|second COMMAND...
  local who=$1; shift
  if [[ $who == first ]]; then
    env -u GIT_AUTHOR_NAME -u GIT_AUTHOR_EMAIL -u GIT_COMMITTER_NAME -u GIT_COMMITTER_EMAIL -u EMAIL \
      HOME="$work/home-one" GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null "$@"
  else
    "${as_second[@]}" env HOME="$work/home-two" "$@"
  fi
}
jobs=$(( ($(nproc) + 1) / 2 ))
build_copy() {  # first|second SOURCE UMASK TZ [CMAKE-OPTION...]: the programs built in SOURCE/build
  local who=$1 source=$2 mask=$3 zone=$4; shift 4
  (umask "$mask" && export TZ="$zone" \
     && as_user "$who" env SOURCE_DATE_EPOCH="$epoch" cmake -S "$source" -B "$source/build" -DQZ_BENCH=OFF \
          -DQZ_HOMEPAGE_URL="$ci_homepage" -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON "$@" \
     && as_user "$who" cmake --build "$source/build" -j"$jobs" --target qzpp qzpp-run icons compressed-docs) \
    >"$source.log" 2>&1
}
chmod 0711 "$work"
first="$work/first/qzpp"
second="$work/second-folder/deeper/qzpp"
copy_source "$first" || fail "cannot copy the source to $first"
copy_source "$second" && find "$second" -exec touch -h -d @978307200 {} + || fail "cannot copy the source to $second"
chmod 0755 "$work/second-folder"
if ((${#as_second[@]})); then
  chown -R 65534:65534 "$work/second-folder/deeper" "$work/home-two" || fail "cannot give the second copy to uid 65534"
fi
build_copy first "$first" 0022 UTC & first_pid=$!
build_copy second "$second" 0002 Pacific/Kiritimati -DQZ_MAINTAINER="$ci_maintainer" & second_pid=$!
wait "$first_pid" || { tail -n 40 "$first.log"; fail "the first copy did not build"; }
wait "$second_pid" || { tail -n 40 "$second.log"; fail "the second copy did not build"; }
build="$first/build"
for copy in "$first" "$second"; do
  grep -qx 'CMAKE_BUILD_TYPE:STRING=RelWithDebInfo' "$copy/build/CMakeCache.txt" \
    || fail "a configure with no build type did not build RelWithDebInfo in $copy/build"
done

identity="$build/packaging/AppIdentity.h"
id=$(sed -n 's/.*Id\[\] = "\(.*\)";/\1/p' "$identity")
version=$(sed -n 's/.*Version\[\] = "\(.*\)";/\1/p' "$identity")
[[ -n $id && -n $version ]] || fail "no application id or version in $identity"
name="qzpp_${version}_$(dpkg --print-architecture).deb"

step "with no maintainer declared, making the package stops with one line"
no_maintainer="No maintainer is declared for the package: configure the build with -DQZ_MAINTAINER=\"NAME <EMAIL>\", or set DEBFULLNAME and DEBEMAIL when making it"
(cd "$build" && as_user first cpack -G DEB >"$work/none.log" 2>&1) && { cat "$work/none.log"; fail "cpack made a package with no maintainer declared"; }
[[ $(grep -cF -- "$no_maintainer" "$work/none.log") == 1 ]] || { cat "$work/none.log"; fail "cpack did not stop with the one line"; }
[[ ! -e $build/$name ]] || fail "cpack left $name though it stopped"
echo "$no_maintainer"

step "building the package, as two users, with the maintainer declared"
(cd "$build" && as_user first env DEBFULLNAME="$ci_name" DEBEMAIL="$ci_email" cpack -G DEB >"$work/cpack.log" 2>&1) \
  || { cat "$work/cpack.log"; fail "cpack failed in the first copy"; }
(cd "$second/build" && as_user second cpack -G DEB >"$work/cpack-two.log" 2>&1) \
  || { cat "$work/cpack-two.log"; fail "cpack failed in the second copy"; }
one="$build/$name"
two="$second/build/$name"
[[ -f $one && -f $two ]] || fail "no $name in both copies"

step "the two packages are the same, byte for byte"
if command -v diffoscope >/dev/null; then
  diffoscope --no-progress --text "$work/diffoscope.txt" "$one" "$two" >/dev/null 2>&1 \
    || { head -n 60 "$work/diffoscope.txt"; fail "two builds of one source gave different packages"; }
  echo "diffoscope finds no difference"
fi
cmp "$one" "$two" || fail "two builds of one source gave different packages"
stamp=$(TZ=UTC date -d "@$epoch" '+%Y-%m-%d %H:%M')
[[ $(TZ=UTC dpkg-deb --contents "$one" | awk '{print $4" "$5}' | sort -u) == "$stamp" ]] \
  || fail "the package's file times are not all the last commit's ($stamp)"
echo "both $(stat -c %s "$one") bytes, $(sha256sum <"$one" | cut -c1-16)..., every file dated $stamp"
deb="$out/$name"
cp "$one" "$deb" || fail "cannot copy the package to $out"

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
  readelf -SW -lW -dW --dyn-syms "$binary" >"$work/$program.elf" || fail "readelf $program"
  ! grep -qF ' .comment ' "$work/$program.elf" || fail "$program keeps its .comment section"
  grep -q GNU_RELRO "$work/$program.elf" || fail "$program has no RELRO segment"
  grep -qE 'BIND_NOW|FLAGS_1.* NOW' "$work/$program.elf" || fail "$program does not bind at once"
  grep -q __stack_chk_fail "$work/$program.elf" || fail "$program has no stack protector"
done
echo "RELRO, immediate binding and the stack protector in both, and no .comment section"

step "validating the desktop entry and the metainfo"
# Not even a hint: one main category, so the workbench is listed once.
desktop-file-validate "$share/applications/$id.desktop" >"$work/desktop.log" 2>&1 || { cat "$work/desktop.log"; fail "desktop-file-validate"; }
[[ ! -s $work/desktop.log ]] || { cat "$work/desktop.log"; fail "desktop-file-validate has remarks"; }
grep -qx 'Exec=qzpp %f' "$share/applications/$id.desktop" || fail "the desktop entry does not run qzpp %f"
metainfo="$share/metainfo/$id.metainfo.xml"
appstreamcli validate --pedantic --no-net "$metainfo" || fail "appstreamcli validate --pedantic"
appstream-util validate --nonet "$metainfo" || fail "appstream-util validate"
grep -qF "<url type=\"homepage\">$ci_homepage</url>" "$metainfo" || fail "the metainfo does not name the configured web page"
grep -qF "<update_contact>$ci_email</update_contact>" "$metainfo" || fail "the metainfo's update contact is not the declared maintainer's"
grep -q '<developer_name>[^<]' "$metainfo" || fail "the metainfo names no developer"
# The same categories as the desktop entry, in its order.
desktop_categories=$(sed -n 's/^Categories=//p' "$share/applications/$id.desktop")
metainfo_categories=$(sed -n 's|^ *<category>\(.*\)</category>$|\1;|p' "$metainfo" | tr -d '\n')
[[ $desktop_categories == "$metainfo_categories" ]] \
  || fail "the metainfo's categories ($metainfo_categories) are not the desktop entry's ($desktop_categories)"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the metainfo does not name the MIT licence"
grep -q '^License: Expat$' "$share/doc/qzpp/copyright" || fail "the copyright file names no Expat licence"
# A screenshot only where a real address was configured; no placeholder
# address anywhere in the package.
screenshot_url=$(sed -n 's/^QZ_SCREENSHOT_URL:STRING=//p' "$build/CMakeCache.txt")
if [[ -z $screenshot_url ]] && grep -q '<screenshot' "$metainfo"; then
  fail "the metainfo names a screenshot though no address is configured"
fi
if grep -rIl -E '[a-z0-9.-]*example\.(org|com|net)' "$root"; then
  fail "the files above hold a placeholder address"
fi
step "the package names its declared maintainer, and no other address"
[[ $(dpkg-deb --field "$deb" Maintainer) == "$ci_maintainer" ]] || fail "the Maintainer is not the declared $ci_maintainer"
[[ $(zcat "$share/doc/qzpp/changelog.gz" | sed -n 's/^ -- \(.*>\)  .*/\1/p') == "$ci_maintainer" ]] \
  || fail "the changelog is not signed by the declared $ci_maintainer"
mail_address='[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)+'
mkdir -p "$work/control"
dpkg-deb --control "$deb" "$work/control" || fail "dpkg-deb --control"
addresses=$( (find "$root" -type f -exec zcat -f {} + 2>/dev/null; cat "$work/control"/*) \
             | grep -aoE "$mail_address" | sort -u)
[[ $addresses == "$ci_email" ]] || fail "the package holds addresses other than the declared one: $(echo $addresses)"
echo "every address in the package is $ci_email"

step "lintian's overrides each say why"
overrides="$share/lintian/overrides/qzpp"
awk '/^#/ { said = 1; next } /^[^#[:space:]]/ { if (!said) { print; bad = 1 } said = 0 } END { exit bad }' "$overrides" \
  || fail "an override above has no comment saying why"
! grep -q 'unused-override' "$work/lintian.log" || fail "lintian has an override it no longer needs"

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
for program in qzpp qzpp-run; do
  grep -qx '.SH EXIT STATUS' <(zcat "$share/man/man1/$program.1.gz") || fail "man $program has no EXIT STATUS heading"
done
# The runner's codes stand under that heading, before the next one.
exit_section=$(zcat "$share/man/man1/qzpp-run.1.gz" | sed -n '/^\.SH EXIT STATUS$/,/^\.SH /p')
for code in 0 1 2; do
  grep -qx ".B $code" <<<"$exit_section" || fail "man qzpp-run has no status $code under EXIT STATUS"
done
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
import -window "$main" "$out/package-window.png" || fail "no screenshot of the window"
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

echo "PASS: the package"
