#!/usr/bin/env bash
# CPU time that kalmo uses during a four-player round at speed 0 in which
# nobody presses a key: the pass loop polls without pause, so the front end
# must idle between timer ticks. Target: under 2 % of one core.
#   tools/bench/round_cpu.sh PATH/TO/kalmo [SECONDS]
source "$(dirname "$0")/../../tests/e2e/tmux_lib.sh"
kalmo=$(realpath "$1")
seconds=${2:-20}
hz=$(getconf CLK_TCK)

cpu_seconds() { awk -v hz="$hz" '{ printf "%.3f", ($14 + $15) / hz }' "/proc/$1/stat"; }

dir=$(mktemp -d "$E2E_ROOT/work.XXXXXX")
# Default keys of player 1 only; speed 0, no garbage, no punishment.
{ printf '\0\113\0\115\0\110\0\120'; head -c 27 /dev/zero; } >"$dir/KALMO.DAT"

e2e_start -d "$dir" -- "$kalmo"
e2e_wait_for "████████"
e2e_keys Space
e2e_wait_for "start new game"
e2e_keys Enter
e2e_wait_for " 4 Player"
e2e_keys 4
e2e_wait_for " against one another"
e2e_keys a
e2e_wait_for "ESC=pause"
pid=$(e2e_pid "$kalmo") || e2e_fail "no process for $kalmo"
before=$(cpu_seconds "$pid")
sleep "$seconds"
after=$(cpu_seconds "$pid")
e2e_screen | grep -qF "ESC=pause" || e2e_fail "the round is no longer in play"

awk -v a="$after" -v b="$before" -v s="$seconds" 'BEGIN {
    used = a - b; share = 100 * used / s
    printf "four-player round, speed 0, no keys, %d s: %.3f s CPU = %.2f %% of a core\n", s, used, share
    if (share >= 2) { print "ABOVE 2 %"; exit 1 } }'
