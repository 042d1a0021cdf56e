#!/usr/bin/env bash
# Installs what the build needs, builds the release game and starts it. Extra arguments go to
# the game (for example --screen 1136x640).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
exec ./build/release/bin/zumora "$@"
