#!/usr/bin/env bash
# Installs the Debian packages that are missing: what building and running
# the workbench need, and with --with-tests the test tools as well. Safe to
# run again at any time.
#
#   scripts/setup.sh [--with-tests]
set -euo pipefail

# Building and running: the compiler, Qt (with its SVG module for the
# icon and the drawing's SVG copies; Print Support comes with qt6-base-dev),
# OpenGL headers that Qt's CMake files ask for, the fonts that stand in for
# the design faces, the icon theme of the toolbar, and Qt's own translations,
# so that the buttons and labels of Qt's dialogs speak the desktop's language.
packages=(cmake make g++ qt6-base-dev qt6-svg-dev libgl-dev
          fonts-liberation2 fonts-dejavu-core adwaita-icon-theme qt6-translations-l10n)
# Testing: the real window on a virtual X server (Xvfb, xdotool, ImageMagick
# for its screenshots); clang and its sanitizer and fuzzer runtimes; and the
# package checks: dpkg-shlibdeps (dpkg-dev) for the package's Depends, the
# desktop entry's, metainfo's and MIME package's own validators (the
# metainfo's by both tools that read it: appstream's, and appstream-util's,
# which software centres built on it use and which asks more of it), and
# lintian, Debian's own checks of a package; diffoscope (its minimal form,
# without the tools for every kind of file) to say where two packages that
# ought to be the same differ; chromium, headless, to look at
# a class run's page and print it to PDF as a teacher would, and
# poppler-utils to see that PDF's pages as pictures; Python for the check
# that the rooms' includes point one way (tests/build/rooms.py).
test_packages=(xvfb xdotool imagemagick clang libclang-rt-dev python3
               dpkg-dev desktop-file-utils appstream appstream-util shared-mime-info lintian
               diffoscope-minimal chromium
               poppler-utils)

case "${1:-}" in
  "") ;;
  --with-tests) packages+=("${test_packages[@]}") ;;
  *) echo "usage: $0 [--with-tests]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]} == 0)) && exit 0

# The variable is given to apt-get itself: set before sudo, sudo drops it.
apt_get() {
  if [[ $(id -u) -eq 0 ]]; then
    env DEBIAN_FRONTEND=noninteractive apt-get "$@"
  else
    sudo DEBIAN_FRONTEND=noninteractive apt-get "$@"
  fi
}

# Another package manager (often a fresh machine's automatic updates) may
# hold the lock of the package lists or of dpkg: apt-get is run again
# until it gets the lock, for up to five minutes in all, saying so. apt-get
# waits for dpkg's lock itself within that time; the lists' lock it only
# tries once.
lock_wait_seconds=300
lock_deadline=$((SECONDS + lock_wait_seconds))
apt() {
  local log status said=
  log=$(mktemp)
  exec 3>&1  # standard output as it is, while the errors go through tee
  while true; do
    apt_get -o DPkg::Lock::Timeout=$((lock_deadline > SECONDS ? lock_deadline - SECONDS : 0)) "$@" \
      2>&1 1>&3 3>&- | tee "$log" >&2
    status=${PIPESTATUS[0]}
    if ((status == 0)) || ! grep -qE 'Could not get lock|Unable to lock|Unable to acquire' "$log" \
       || ((SECONDS >= lock_deadline)); then
      rm -f "$log"
      return "$status"
    fi
    if [[ -z $said ]]; then
      echo "Another package manager holds the lock; waiting for it, up to $((lock_wait_seconds / 60)) minutes in all..." >&2
      said=yes
    fi
    sleep 5
  done
}

echo "Installing: ${missing[*]}"
apt update -q || exit
apt install -y -q --no-install-recommends "${missing[@]}" || exit
