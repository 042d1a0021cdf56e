#!/usr/bin/env bash
# Installs what the build needs, builds the sanitised test build and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset test
cmake --build --preset test -j "$(nproc)"
ctest --preset test
# The content checker over the packaged levels, once there are any.
if [ -d content ]; then
  build/test/bin/level-lint content
fi
