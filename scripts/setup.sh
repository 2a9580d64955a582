#!/usr/bin/env bash
# Installs the Debian packages the workbench needs to build, run and test,
# if any is missing. Safe to run again at any time.
set -euo pipefail

packages=(cmake make g++ qt6-base-dev qt6-svg-dev libgl-dev xvfb xdotool imagemagick
          fonts-liberation2 fonts-dejavu-core adwaita-icon-theme clang libclang-rt-14-dev)
[[ "${1:-}" == "--with-tests" || "${1:-}" == "" ]] || { echo "usage: $0 [--with-tests]" >&2; exit 2; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]} == 0)) && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
