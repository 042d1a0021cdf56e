#!/usr/bin/env bash
# Installs what the build needs, builds the sanitised test build and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset test
cmake --build --preset test -j "$(nproc)"
# The content checker over every packaged level file, as content authors run it.
build/test/bin/level-lint build/test/bin/FW/xml
ctest --preset test
