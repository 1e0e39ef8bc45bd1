#!/usr/bin/env bash
# Installs every Debian package the game and its tests need. Does nothing
# when they are all present, so it is safe to run before every build.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  # the compiler cache: a later build, in any clone, reuses earlier compiles
  ccache
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libopenal-dev libvorbis-dev
  nlohmann-json3-dev zlib1g-dev
  # the fast reader of the large JSON files (the language files, the manifests)
  libsimdjson-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-format
  xvfb libgl1-mesa-dri
  clang-19 libclang-rt-19-dev
  fonts-unifont fonts-dejavu-core fonts-vlgothic fonts-dotgothic16 fonts-misaki
  fonts-comic-neue fonts-motoya-l-maruberi
  # the window tests: a window manager on the virtual display, and the tools
  # that measure its windows; the checker of the menu entry
  openbox x11-utils desktop-file-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
