#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds and runs every test stage of `make test`: the main build and its
# tests, the sanitizer build and its tests (less end-to-end), the check of
# the sources and the short fuzzing run. Each stage says one line as it starts and one with its result
# and time as it ends; its whole output goes to a log under the main build
# folder, shown only when the stage fails. Closes with one line over all
# stages,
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
logs=$build/test-logs
mkdir -p "$logs"
rm -f "$logs"/*.log
reasons=$(mktemp)
trap 'rm -f "$reasons"' EXIT

elapsed() {  # SECONDS
    if [ "$1" -lt 60 ]; then echo "$1 s"; else echo "$(($1 / 60)) min $(($1 % 60)) s"; fi
}

# stage NAME DESCRIPTION COMMAND...: says that the stage starts, runs
# COMMAND with its output in $logs/NAME.log, and sets $log, $status (the exit
# code) and $took.
stage() {
    local name=$1 description=$2
    shift 2
    log=$logs/$name.log
    echo "== $description: started (log: $log)"
    local start=$SECONDS
    "$@" >"$log" 2>&1
    status=$?
    took=$(elapsed $((SECONDS - start)))
}

# After a stage: its result line, and its log when it failed.
report() {  # DESCRIPTION RESULT FAILED(0|1)
    if [ "$3" = 1 ]; then
        echo "---- $log ----"
        cat "$log"
        echo "---- end of $log ----"
    fi
    echo "== $1: $2, in $took"
}

# A build; true when it succeeded.
build_stage() {  # NAME DESCRIPTION MAKE-TARGET
    stage "$1" "$2" make --no-print-directory -C "$root" "$3"
    if [ "$status" -eq 0 ]; then
        report "$2" "built" 0
        return 0
    fi
    failed=$((failed + 1))
    report "$2" "FAILED (exit code $status)" 1
    return 1
}

# CTest's summary counts skipped tests among the passed ones; they are
# listed as "(Skipped)" below it, and their output is in LastTest.log.
ctest_stage() {  # NAME DESCRIPTION DIR CTEST-ARGUMENTS...
    local name=$1 description=$2 dir=$3
    shift 3
    stage "$name" "$description" bash -c 'cd "$1" && shift && exec ctest "$@"' \
        ctest "$dir" -j"$jobs" --output-on-failure "$@"
    local summary total bad skips
    summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log")
    if [ -z "$summary" ]; then
        failed=$((failed + 1))
        report "$description" "FAILED: no test ran in $dir" 1
        return
    fi
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
    bad=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$summary")
    skips=$(grep -c '(Skipped)$' "$log")
    passed=$((passed + total - bad - skips))
    failed=$((failed + bad))
    skipped=$((skipped + skips))
    grep -h '^skipped: ' "$dir/Testing/Temporary/LastTest.log" >>"$reasons" 2>/dev/null
    local result="$((total - bad - skips)) passed, $bad failed"
    [ "$skips" -eq 0 ] || result+=", $skips skipped"
    if [ "$bad" -eq 0 ]; then
        report "$description" "$result" 0
    else
        report "$description" "FAILED: $result" 1
    fi
}

if build_stage build "main build ($build)" build; then
    ctest_stage tests "tests of the main build" "$build"
fi
if build_stage asan-build "sanitizer build ($asan_build)" asan; then
    ctest_stage asan-tests "tests under the sanitizers" "$asan_build" -LE e2e
fi

# A script that is one test: passed (0), skipped (77, with its "skipped:"
# line) or failed.
script_stage() {  # NAME DESCRIPTION SCRIPT
    stage "$1" "$2" "$3"
    case $status in
        0)
            passed=$((passed + 1))
            report "$2" "passed" 0
            ;;
        77)
            skipped=$((skipped + 1))
            grep -h '^skipped: ' "$log" >>"$reasons"
            report "$2" "$(grep -h '^skipped: ' "$log" | head -n 1)" 0
            ;;
        *)
            failed=$((failed + 1))
            report "$2" "FAILED (exit code $status)" 1
            ;;
    esac
}

script_stage lint "the sources' layout, scripts and licence lines" "$root/tests/lint.sh"
script_stage fuzz "fuzzing the catalogue decoders" "$root/catview/fuzz/run_fuzz.sh"

line="$passed passed, $failed failed"
if [ "$skipped" -gt 0 ]; then
    why=$(sed 's/^skipped: //' "$reasons" | sort -u | paste -sd ';' | sed 's/;/; /g')
    line+=", $skipped skipped ($why)"
fi
echo "$line"
[ "$failed" -eq 0 ]
