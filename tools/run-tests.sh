#!/usr/bin/env bash
# Installs what the build needs, builds the sanitised test build and runs every test: each on
# its own under ctest, then each test executable whole, shuffled, for three seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${ZUMORA_JOBS:-$(nproc)}"
bash tools/setup.sh
cmake --preset test
cmake --build --preset test -j "$jobs"
# The content checker over every packaged level file, as content authors run it; it runs
# beside the tests and has its say after them.
lint_log=build/test/level-lint.log
build/test/bin/level-lint build/test/bin/FW/xml >"$lint_log" 2>&1 &
lint=$!
ctest --preset test -j "$jobs"
ZUMORA_TEST_JOBS="$jobs" bash tools/run-shuffled.sh 1 3 5
lint_status=0
wait "$lint" || lint_status=$?
cat "$lint_log"
if [ "$lint_status" -ne 0 ]; then
    echo "level-lint found faults in the packaged levels (status $lint_status)"
    exit "$lint_status"
fi
