#!/usr/bin/env bash
# CPU time that kalmo uses during a four-player round at speed 0 in which
# nobody presses a key: the pass loop polls without pause, so the front end
# must idle between timer ticks. Target: under 2 % of one core.
#   tools/bench/round_cpu.sh PATH/TO/kalmo [SECONDS]
source "$(dirname "$0")/../../tests/e2e/tmux_lib.sh"
source "$(dirname "$0")/bench_lib.sh"
kalmo=$(realpath "$1")
seconds=${2:-20}

bench_kalmo_round 4 "$kalmo"
pid=$(e2e_pid "$kalmo") || e2e_fail "no process for $kalmo"
before=$(bench_cpu_ns "$pid")
sleep "$seconds"
used_ns=$(($(bench_cpu_ns "$pid") - before))
e2e_screen | grep -qF "ESC=pause" || e2e_fail "the round is no longer in play"

bench_verdict "$(awk -v n="$used_ns" -v s="$seconds" 'BEGIN { printf "%.3f", n / 1e7 / s }')" "<" 2 \
    "% of a core" "four-player round, speed 0, no keys, ${seconds} s"
