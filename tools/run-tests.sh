#!/usr/bin/env bash
# Installs what the build needs, builds the sanitised test build and runs every test: each on
# its own under ctest, then each test executable whole, shuffled, for three seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset test
cmake --build --preset test -j "${ZUMORA_JOBS:-$(nproc)}"
# The content checker over every packaged level file, as content authors run it.
build/test/bin/level-lint build/test/bin/FW/xml
ctest --preset test
bash tools/run-shuffled.sh 1 3 5
