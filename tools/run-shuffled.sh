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
logs=$PWD/shuffled
rm -rf "$logs" && mkdir -p "$logs"
# One run: an executable under one seed. Runs side by side, so each seed leaves its pictures
# and working folders in a folder of its own.
run_one() {
    local exe=$1 seed=$2 name log
    name=$(basename "$exe")
    log="$logs/$name-seed$seed.log"
    mkdir -p "$logs/seed$seed"
    if ZUMORA_TEST_OUTPUT="$logs/seed$seed" "$exe" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 >"$log" 2>&1; then
        echo "passed shuffled: $name seed $seed"
    else
        echo "FAILED shuffled: $name seed $seed (build/test/shuffled/$(basename "$log"))"
        grep -E "FAILED|Failure|ERROR|error:" "$log" | head -20
        return 1
    fi
}
export -f run_one
export logs
# The longest executables start first, so that none of them is left to run alone at the end:
# their length is what ctest last measured of their cases (in name order when it has not run).
executables() {
    python3 - <<'EOF'
import glob, os, re
cost = {}
try:
    for line in open("Testing/Temporary/CTestCostData.txt"):
        parts = line.split()
        if len(parts) == 3: cost[parts[0]] = float(parts[2])
except OSError:
    pass
total = {}
for f in glob.glob("tests/*_tests.cmake"):
    for m in re.finditer(r"add_test\(\s*\[=*\[(.*?)\]=*\]\s+(\S+)", open(f).read()):
        total[m.group(2)] = total.get(m.group(2), 0) + cost.get(m.group(1), 0)
exes = sorted(p for p in glob.glob("tests/test_*") if os.path.isfile(p) and os.access(p, os.X_OK))
for p in sorted(exes, key=lambda p: -total.get(os.path.abspath(p), 0)):
    print(p)
EOF
}
for exe in $(executables); do
    for seed in "${seeds[@]}"; do echo "$exe $seed"; done
done | xargs -P "${ZUMORA_TEST_JOBS:-$(nproc)}" -n 2 bash -c 'run_one "$0" "$1"'
echo "every test executable passed shuffled in one process, seeds ${seeds[*]}"
