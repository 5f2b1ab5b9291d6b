#!/usr/bin/env bash
# How often kalmo wakes up while nobody presses a key (voluntary and
# involuntary context switches over SECONDS), in the main menu and in a
# one-player round at speed 0, and the CPU time of that round. Targets: at
# most 1 wake-up a second in the menu (nothing but a key can change it), no
# more wake-ups than timer ticks in the round, and at most 0.12 ms CPU per
# second of play (the cheapest peer game measured beside it).
#   tools/bench/wakeups.sh PATH/TO/kalmo [SECONDS]
source "$(dirname "$0")/../../tests/e2e/tmux_lib.sh"
source "$(dirname "$0")/bench_lib.sh"
kalmo=$(realpath "$1")
seconds=${2:-10}
ticks_per_second=18.2065

per_second() { awk -v n="$1" -v s="$2" 'BEGIN { printf "%.3f", n / s }'; }

bench_kalmo_menu "" "$kalmo"
sleep 0.5
pid=$(e2e_pid "$kalmo") || e2e_fail "no process for $kalmo"
before=$(bench_wakeups "$pid")
sleep "$seconds"
menu=$(($(bench_wakeups "$pid") - before))

bench_kalmo_round 1 "$kalmo"
sleep 0.5
pid=$(e2e_pid "$kalmo") || e2e_fail "no process for $kalmo"
wakeups_before=$(bench_wakeups "$pid") cpu_before=$(bench_cpu_ns "$pid")
sleep "$seconds"
round=$(($(bench_wakeups "$pid") - wakeups_before)) round_ns=$(($(bench_cpu_ns "$pid") - cpu_before))
e2e_screen | grep -qF "ESC=pause" || e2e_fail "the round is no longer in play"

bench_verdict "$(per_second "$menu" "$seconds")" "<=" 1 "wake-ups/s" "main menu, ${seconds} s"
menu_met=$?
bench_verdict "$(per_second "$round" "$seconds")" "<=" "$ticks_per_second" "wake-ups/s" \
    "one-player round, no keys, ${seconds} s"
round_met=$?
bench_verdict "$(per_second "$((round_ns / 1000))" "$((seconds * 1000))")" "<=" 0.12 "ms CPU/s" \
    "one-player round, no keys, ${seconds} s"
exit $((menu_met | round_met | $?))
