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
# Beside the round, what a process that does nothing but sleep until each
# tick costs on this machine: the floor of any program that wakes every tick.
perl -e 'select(undef, undef, undef, 65536 / 1193182) while 1' &
sleeper=$!
sleep 0.2
wakeups_before=$(bench_wakeups "$pid") cpu_before=$(bench_cpu_ns "$pid")
involuntary_before=$(awk '/^nonvoluntary_ctxt_switches:/ { print $2 }' "/proc/$pid/status")
sleeper_before=$(bench_cpu_ns "$sleeper")
sleep "$seconds"
round=$(($(bench_wakeups "$pid") - wakeups_before)) round_ns=$(($(bench_cpu_ns "$pid") - cpu_before))
involuntary=$(($(awk '/^nonvoluntary_ctxt_switches:/ { print $2 }' "/proc/$pid/status") - involuntary_before))
sleeper_ns=$(($(bench_cpu_ns "$sleeper") - sleeper_before))
kill "$sleeper"
e2e_screen | grep -qF "ESC=pause" || e2e_fail "the round is no longer in play"
echo "round: ${round} context switches in ${seconds} s, ${involuntary} of them involuntary (preempted)"
echo "a loop that only sleeps until each tick: $(per_second "$((sleeper_ns / 1000))" "$((seconds * 1000))") ms CPU/s"

bench_verdict "$(per_second "$menu" "$seconds")" "<=" 1 "wake-ups/s" "main menu, ${seconds} s"
menu_met=$?
bench_verdict "$(per_second "$round" "$seconds")" "<=" "$ticks_per_second" "wake-ups/s" \
    "one-player round, no keys, ${seconds} s"
round_met=$?
bench_verdict "$(per_second "$((round_ns / 1000))" "$((seconds * 1000))")" "<=" 0.12 "ms CPU/s" \
    "one-player round, no keys, ${seconds} s"
exit $((menu_met | round_met | $?))
