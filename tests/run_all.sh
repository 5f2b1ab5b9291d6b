#!/usr/bin/env bash
# Runs every test stage over builds that `make test` has made: the main
# build's tests, the sanitizer build's (less end-to-end) and the short fuzzing
# run. Closes with one line over all of them,
#   N passed, N failed[, N skipped (why)]
# and exits non-zero when anything failed. A test that cannot run for want of
# a tool says "skipped: WHY" and is skipped (CTest's exit code 77); in CI the
# test fails instead.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-build}
asan_build=${ASAN_BUILD:-build-asan}
jobs=${JOBS:-$(nproc)}

passed=0
failed=0
skipped=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
log=$scratch/output
reasons=$scratch/skip-reasons
touch "$reasons"

# CTest's summary counts skipped tests among the passed ones; they are
# listed as "(Skipped)" below it, and their output is in LastTest.log.
run_ctest() {
    local dir=$1
    shift
    (cd "$dir" && ctest -j"$jobs" --output-on-failure "$@") 2>&1 | tee "$log"
    local summary total bad skips
    summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log")
    if [ -z "$summary" ]; then
        echo "no test ran in $dir"
        failed=$((failed + 1))
        return
    fi
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
    bad=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$summary")
    skips=$(grep -c '(Skipped)$' "$log")
    passed=$((passed + total - bad - skips))
    failed=$((failed + bad))
    skipped=$((skipped + skips))
    grep -h '^skipped: ' "$dir/Testing/Temporary/LastTest.log" >>"$reasons" 2>/dev/null
}

run_ctest "$build"
run_ctest "$asan_build" -LE e2e

"$root/catview/fuzz/run_fuzz.sh" 2>&1 | tee "$log"
case ${PIPESTATUS[0]} in
    0) passed=$((passed + 1)) ;;
    77) skipped=$((skipped + 1)); grep -h '^skipped: ' "$log" >>"$reasons" ;;
    *) failed=$((failed + 1)) ;;
esac

line="$passed passed, $failed failed"
if [ "$skipped" -gt 0 ]; then
    why=$(sed 's/^skipped: //' "$reasons" | sort -u | paste -sd ';' | sed 's/;/; /g')
    line+=", $skipped skipped ($why)"
fi
echo "$line"
[ "$failed" -eq 0 ]
