#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# CPU time that kalmo uses during a four-player round at speed 0 in which
# nobody presses a key, against a bare loop measured beside it that wakes as
# often as four players' gravity steps can come (four times in each gravity
# interval). Target: at most twice the bare loop's CPU.
#   tools/bench/round_cpu.sh PATH/TO/kalmo [SECONDS]
source "$(dirname "$0")/../../tests/e2e/tmux_lib.sh"
source "$(dirname "$0")/bench_lib.sh"
kalmo=$(realpath "$1")
seconds=${2:-20}

bench_kalmo_round 4 "$kalmo"
pid=$(e2e_pid "$kalmo") || e2e_fail "no process for $kalmo"
bench_sleeper "$(awk -v t="$(bench_gravity_ticks)" 'BEGIN { print t / 4 }')"
bench_beside_sleeper "$pid" "$seconds"
used_ns=$BENCH_CPU_NS sleeper_ns=$BENCH_SLEEPER_NS
e2e_screen | grep -qF "ESC=pause" || e2e_fail "the round is no longer in play"

echo "four-player round: $((used_ns / 1000)) us CPU in ${seconds} s;" \
    "bare loop at four wake-ups a gravity interval: $((sleeper_ns / 1000)) us"
bench_verdict "$(bench_ratio "$used_ns" "$sleeper_ns")" "<=" 2 "times the bare loop's CPU" \
    "four-player round, speed 0, no keys, ${seconds} s"
