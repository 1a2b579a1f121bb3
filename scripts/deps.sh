#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the game need, and nothing that is
# already there. Safe to run again and again.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev libcairo2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-format-14 python3
  clang libclang-rt-14-dev
  fonts-dejavu-core fonts-bebas-neue
  desktop-file-utils appstream
)
# Optional extras for looking at a real window: `WITH_XVFB=1 scripts/deps.sh`
if [ "${WITH_XVFB:-0}" = "1" ]; then packages+=(xvfb xauth imagemagick xdotool); fi
# The browser build and its test: `WITH_WEB=1 scripts/deps.sh` (scripts/web-deps.sh asks for it).
# tcl generates sqlite's single source file; chromium runs the page headless.
if [ "${WITH_WEB:-0}" = "1" ]; then packages+=(emscripten tcl patch xz-utils bzip2 chromium); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "deps: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
