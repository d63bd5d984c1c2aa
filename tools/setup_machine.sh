#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing Podium need, when missing.
# Usage: tools/setup_machine.sh [--tests] [--package] [--web] [--browser]
#   --web: the browser build (Emscripten, the Opus encoder, the font subsetter);
#   --browser: its real-browser test (Chromium, Node.js and npm)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libcairo2-dev libfontconfig-dev fonts-dejavu-core
  libfluidsynth-dev libsndfile1-dev fluid-soundfont-gm
  libcli11-dev nlohmann-json3-dev fonts-urw-base35
  librtmidi-dev libjack-jackd2-dev liblz4-dev
)
for option in "$@"; do
  case "$option" in
    --tests)
      packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang-format xvfb xdotool imagemagick
                 x11-utils python3 jackd2 libx11-dev
                 # The asan build and the fuzz targets: clang with libFuzzer and the
                 # sanitizers' runtimes.
                 clang libclang-rt-14-dev) ;;
    # Building the Debian package and checking it.
    --package) packages+=(dpkg-dev file binutils desktop-file-utils appstream) ;;
    # The browser build, and its real-browser test.
    --web) packages+=(emscripten opus-tools fonttools python3-brotli python3) ;;
    # Node.js and npm from Debian unless the machine already has them from elsewhere.
    --browser)
      packages+=(chromium)
      command -v node >/dev/null || packages+=(nodejs)
      command -v npm >/dev/null || packages+=(npm) ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
