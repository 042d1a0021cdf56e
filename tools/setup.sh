#!/usr/bin/env bash
# Installs every Debian package the build, the art pipeline and the tests need; with --fuzz
# also clang, the compiler of the fuzz build (only clang has libFuzzer).
# Safe to run again: apt-get skips what is already there.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build lld pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libpixman-1-dev libpugixml-dev nlohmann-json3-dev libcurl4-openssl-dev libsqlite3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev libcpp-httplib-dev
  librsvg2-bin python3 fonts-sil-andika fonts-comic-neue fonts-quicksand
  ca-certificates
)
case "${1:-}" in
  "") ;;
  --fuzz) PACKAGES+=(clang) ;;
  *) echo "usage: bash tools/setup.sh [--fuzz]" >&2; exit 2 ;;
esac
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
