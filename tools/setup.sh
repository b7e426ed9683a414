#!/usr/bin/env bash
# Installs every system package the build, the asset pipeline and the tests need.
# Idempotent: installs only what is missing. Runs apt-get as root, or through sudo.
set -euo pipefail

PACKAGES=(
  # build
  cmake ninja-build g++ clang pkg-config
  libgtest-dev libgmock-dev googletest libbenchmark-dev libclang-rt-14-dev
  # platform
  libsdl2-dev libsdl2-mixer-dev libstb-dev zlib1g-dev
  libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0 xvfb xauth
  # asset pipeline
  python3 librsvg2-bin pngquant sox libsox-fmt-all vorbis-tools
  festival festvox-us-slt-hts fonts-liberation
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

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "setup: need root or sudo to install: ${missing[*]}" >&2; exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
