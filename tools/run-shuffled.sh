#!/usr/bin/env bash
# Runs every test executable of the test build once per seed with all its tests in one
# process, in shuffled order: a test that leans on what another test left behind fails here,
# though it passes alone under ctest. Usage: tools/run-shuffled.sh [SEED...] (default 1 3 5).
set -euo pipefail
cd "$(dirname "$0")/../build/test"
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 3 5)
# The environment of the test preset.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
logs=shuffled
rm -rf "$logs" && mkdir -p "$logs"
# The seeds of one executable run one after the other: its tests write fixed files of the
# build folder (snapshots), which two runs at once would share.
run_exe() {
    local exe=$1 name seed log failed=0
    name=$(basename "$exe")
    for seed in $SHUFFLE_SEEDS; do
        log="$logs/$name-seed$seed.log"
        if "$exe" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 >"$log" 2>&1; then
            echo "passed shuffled: $name seed $seed"
        else
            echo "FAILED shuffled: $name seed $seed (build/test/$log)"
            grep -E "FAILED|Failure|ERROR|error:" "$log" | head -20
            failed=1
        fi
    done
    return $failed
}
export -f run_exe
export logs
export SHUFFLE_SEEDS="${seeds[*]}"
for exe in tests/test_*; do
    if [[ -f "$exe" && -x "$exe" ]]; then echo "$exe"; fi  # ctest's discovery files lie beside them
done | xargs -P "${ZUMORA_TEST_JOBS:-8}" -n 1 bash -c 'run_exe "$0"'
echo "every test executable passed shuffled in one process, seeds $SHUFFLE_SEEDS"
