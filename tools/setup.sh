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
  # the JNI host is tested against a real JVM (Debian's OpenJDK, at /usr/lib/jvm/default-java)
  default-jdk-headless
  # the web build: Debian's emcc (offline), lame for the sounds' MP3 copies, Chromium for its tests
  emscripten chromium nodejs lame
)

# A warm start skips asking dpkg about every package: the stamp holds this script's hash and
# dpkg's status file as they were when every package was last found installed. Any install or
# removal rewrites the status file, and any edit here changes the hash; either checks again.
STAMP="$(dirname "$0")/../build/.setup.stamp"
stamp_key() {
  { md5sum < "$0"; stat -c '%s %.9Y %i' /var/lib/dpkg/status 2>/dev/null || echo none; command -v npm || echo none; } | md5sum
}

# The web tests' Playwright, from the committed lockfile into tests/web/node_modules (again only
# when the lockfile changed).
node_packages() {
  local dir
  dir="$(dirname "$0")/../tests/web"
  if [ -f "$dir/node_modules/playwright-core/package.json" ] && [ "$dir/node_modules/.package-lock.json" -nt "$dir/package-lock.json" ]; then
    return 0
  fi
  echo "setup: npm ci in tests/web"
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
}

if [ -f "$STAMP" ] && [ "$(cat "$STAMP")" = "$(stamp_key)" ]; then
  node_packages
  exit 0
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# npm comes inside some Node.js builds; Debian's is a package of its own.
command -v npm >/dev/null 2>&1 || missing+=(npm)

write_stamp() { mkdir -p "$(dirname "$STAMP")" && stamp_key > "$STAMP"; }

if [ ${#missing[@]} -eq 0 ]; then
  node_packages
  write_stamp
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
node_packages
write_stamp
