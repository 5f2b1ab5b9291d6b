# SPDX-License-Identifier: GPL-2.0-or-later
# What every end-to-end script has, whichever front end it drives: a folder
# of its own, cleaning up, checks and waits. tmux_lib.sh and window_lib.sh
# source this after their own tools are known to be there, and define
# e2e_report_screen: what the program shows, for the report of a failure.
# shellcheck shell=bash
#
#   $E2E_ROOT              a new temporary folder, removed when the script ends
#   e2e_on_exit COMMAND    runs COMMAND (a shell command line) when the script
#                          ends, before the folder goes; in the order given
#   e2e_wait_until CONDITION SECONDS DESCRIPTION
#       Evaluates CONDITION (a shell command line) every 50 ms until it
#       succeeds; after SECONDS (whole ones) fails the test with "timed out
#       waiting for DESCRIPTION".
#   e2e_wait_until_quietly CONDITION SECONDS   the same, but false on time-out
#   e2e_expect_eq EXPECTED ACTUAL MESSAGE    and    e2e_expect_contains HAYSTACK NEEDLE MESSAGE
#       Record a failure (the script goes on, and exits non-zero at the end).
#   e2e_fail MESSAGE       records a failure, shows the screen and stops.
#   e2e_done               ends the script: exit code 0 when nothing failed.
#
# A script killed (a CTest time-out) still cleans up.

E2E_ROOT=$(mktemp -d "${TMPDIR:-/tmp}/e2e.XXXXXX")
E2E_FAILURES=0
E2E_EXIT_COMMANDS=()

e2e_on_exit() { E2E_EXIT_COMMANDS+=("$1"); }

e2e_cleanup() {
    local command
    for command in "${E2E_EXIT_COMMANDS[@]}"; do eval "$command"; done
    rm -rf "$E2E_ROOT"
}
trap e2e_cleanup EXIT
trap 'exit 143' TERM INT HUP

# The deadline counts microseconds: $SECONDS would cut a wait of N seconds
# to anything between N - 1 and N.
e2e_wait_until_quietly() {
    local now=${EPOCHREALTIME/[.,]/}
    local deadline=$((now + $2 * 1000000))
    until eval "$1"; do
        now=${EPOCHREALTIME/[.,]/}
        [ "$now" -ge "$deadline" ] && return 1
        sleep 0.05
    done
    return 0
}

e2e_wait_until() {
    e2e_wait_until_quietly "$1" "$2" || e2e_fail "timed out waiting for $3"
}

e2e_fail() {
    echo "FAIL: $*" >&2
    e2e_report_screen
    exit 1
}

e2e_expect_eq() {
    if [ "$1" != "$2" ]; then
        echo "FAIL: $3: expected [$1], got [$2]" >&2
        E2E_FAILURES=$((E2E_FAILURES + 1))
    fi
}

e2e_expect_contains() {
    case "$1" in
        *"$2"*) ;;
        *)
            echo "FAIL: $3: [$2] not in [$1]" >&2
            E2E_FAILURES=$((E2E_FAILURES + 1))
            ;;
    esac
}

e2e_done() {
    if [ "$E2E_FAILURES" -ne 0 ]; then
        echo "$E2E_FAILURES check(s) failed" >&2
        e2e_report_screen
        exit 1
    fi
    exit 0
}
