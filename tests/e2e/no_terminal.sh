#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Without a terminal on standard input or output, or on one that cannot place
# the cursor (TERM=dumb) or that this system does not know, each program says
# in one line on standard error what it needs and ends with code 1 at once,
# before it makes or changes any file, and writes nothing to an output that
# is a file.
#   no_terminal.sh PATH/TO/kalmo PATH/TO/catview
source "$(dirname "$0")/tmux_lib.sh"

run_case() {  # PROGRAM REDIRECTIONS [ENVIRONMENT]
    local out=$E2E_ROOT/out
    rm -f "$out" "$E2E_ROOT/err" "$E2E_ROOT/ms"
    # The time is taken around the program alone; `timeout` keeps a program
    # that never ends from holding up the test.
    e2e_start -- sh -c 'ms() { echo $(($(date +%s%N) / 1000000)); }; start=$(ms)
        eval "$4 timeout 5 \"\$1\" $2" 2>"$3/err"; code=$?; echo $(($(ms) - start)) >"$3/ms"; exit $code' \
        sh "$1" "${2//OUT/$out}" "$E2E_ROOT" "${3:-}"
    e2e_wait_exit 10
    local what
    what="$(basename "$1") ${3:-}$2"
    e2e_expect_eq 1 "$E2E_EXIT_CODE" "$what: exit code"
    e2e_expect_eq 1 "$(wc -l <"$E2E_ROOT/err")" "$what: one line on standard error"
    e2e_expect_contains "$(cat "$E2E_ROOT/err")" "terminal of at least 80 x 25" "$what: the message"
    [ "$(cat "$E2E_ROOT/ms")" -lt 1000 ] || e2e_expect_eq "under 1000" "$(cat "$E2E_ROOT/ms") ms" "$what: time"
    e2e_expect_eq "" "$(ls -A "$E2E_WORKDIR")" "$what: no file made"
    [ ! -e "$out" ] || e2e_expect_eq 0 "$(stat -c %s "$out")" "$what: bytes written to the file"
}

for program in "$1" "$2"; do
    run_case "$program" "</dev/null"
    run_case "$program" "</etc/hostname"
    run_case "$program" ">OUT"
    run_case "$program" "" "TERM=dumb"
    run_case "$program" "" "TERM=no-such-terminal"
done
e2e_done
