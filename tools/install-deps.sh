#!/usr/bin/env bash
# Installs what building, running and testing Tonloom 7 needs, on Debian 12.
# Installs only what is missing, so running it again costs a second.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-14-dev
  qt6-base-dev libgl-dev
  libfluidsynth-dev fluid-soundfont-gm
  libmpg123-dev libsdl2-dev
  googletest libgtest-dev
  espeak-ng sox libsox-fmt-mp3 lame
  xvfb xauth x11-utils imagemagick
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
