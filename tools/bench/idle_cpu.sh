#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# CPU time that kalmo uses while it waits in the main menu, against a bare
# loop measured beside it that sleeps from timer tick to timer tick (what the
# cheapest program that wakes at every tick costs on this machine). Nothing
# but a key changes the menu, so it should cost next to nothing. Target: at
# most a tenth of the bare loop's CPU.
#   tools/bench/idle_cpu.sh PATH/TO/kalmo [SECONDS]
source "$(dirname "$0")/../../tests/e2e/tmux_lib.sh"
source "$(dirname "$0")/bench_lib.sh"
kalmo=$(realpath "$1")
seconds=${2:-10}

kalmo_to_menu "" "$kalmo"
sleep 0.5
pid=$(e2e_pid "$kalmo") || e2e_fail "no process for $kalmo"
bench_sleeper 1
bench_beside_sleeper "$pid" "$seconds"
idle_ns=$BENCH_CPU_NS sleeper_ns=$BENCH_SLEEPER_NS

echo "kalmo in the main menu for ${seconds} s: $((idle_ns / 1000)) us CPU"
echo "bare loop sleeping to each tick: $((sleeper_ns / 1000)) us CPU"
bench_verdict "$(bench_ratio "$idle_ns" "$sleeper_ns")" "<=" 0.1 "times the bare loop's CPU" \
    "kalmo idling in the main menu for ${seconds} s"
