#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# How often kalmo wakes while nobody presses a key (its voluntary context
# switches over SECONDS), in the main menu and in a one-player round at
# speed 0, and the CPU time of that round, against what is measured beside
# it in the same run: a bare loop that sleeps from gravity step to gravity
# step and then writes as many bytes to its terminal as the round writes
# for a step (the least any program must do to show a falling piece: a
# wait and a write to a terminal that tmux reads, which costs the kernel
# about as much as the wait), and a terminal falling-block game of Debian's
# archive in its own game, when one is installed. Targets: at most 1
# wake-up a second in the menu (nothing but a key can change it); in the
# round no more wake-ups than gravity steps (10 % spare); its CPU at most
# twice the bare loop's, and no more than the peer game's.
#   tools/bench/wakeups.sh PATH/TO/kalmo [SECONDS]
source "$(dirname "$0")/../../tests/e2e/tmux_lib.sh"
source "$(dirname "$0")/bench_lib.sh"
kalmo=$(realpath "$1")
seconds=${2:-10}
steps_per_second=$(awk -v t="$(bench_gravity_ticks)" 'BEGIN { printf "%.4f", 1193182 / 65536 / t }')

per_second() { awk -v n="$1" -v s="$2" 'BEGIN { printf "%.3f", n / s }'; }

kalmo_to_menu "" "$kalmo"
sleep 0.5
pid=$(e2e_pid "$kalmo") || e2e_fail "no process for $kalmo"
before=$(bench_wakeups "$pid")
sleep "$seconds"
menu=$(($(bench_wakeups "$pid") - before))

bench_kalmo_round 1 "$kalmo"
sleep 0.5
pid=$(e2e_pid "$kalmo") || e2e_fail "no process for $kalmo"
written() { awk '/^wchar:/ { print $2 }' "/proc/$pid/io"; }
written_before=$(written) wakeups_before=$(bench_wakeups "$pid")
sleep 3
step_bytes=$((($(written) - written_before) / ($(bench_wakeups "$pid") - wakeups_before)))
bench_drawing_sleeper "$(bench_gravity_ticks)" "$step_bytes"
bench_beside_sleeper "$pid" "$seconds"
round=$BENCH_WAKEUPS round_ns=$BENCH_CPU_NS sleeper_ns=$BENCH_SLEEPER_NS
e2e_screen | grep -qF "ESC=pause" || e2e_fail "the round is no longer in play"
echo "one-player round: ${round} wake-ups, $(per_second "$((round_ns / 1000))" "$((seconds * 1000))") ms CPU/s"
echo "bare loop sleeping to each gravity step, then writing ${step_bytes} bytes:" \
    "$(per_second "$((sleeper_ns / 1000))" "$((seconds * 1000))") ms CPU/s"

read -r peer peer_path <<<"$(bench_peer)"
if [ -n "$peer" ]; then
    bench_peer_round "$peer" "$peer_path"
    sleep 0.5
    peer_pid=$(e2e_pid "$peer_path") || e2e_fail "no process for $peer_path"
    peer_wakeups=$(bench_wakeups "$peer_pid") peer_before=$(bench_cpu_ns "$peer_pid")
    sleep "$seconds"
    peer_ns=$(($(bench_cpu_ns "$peer_pid") - peer_before))
    peer_wakeups=$(($(bench_wakeups "$peer_pid") - peer_wakeups))
    echo "peer game ${peer}, its own game, no keys: ${peer_wakeups} wake-ups," \
        "$(per_second "$((peer_ns / 1000))" "$((seconds * 1000))") ms CPU/s"
else
    echo "peer game: none installed (optional; Debian: apt-get install bastet)"
fi

status=0
bench_verdict "$(per_second "$menu" "$seconds")" "<=" 1 "wake-ups/s" "main menu, ${seconds} s" ||
    status=1
bench_verdict "$(per_second "$round" "$seconds")" "<=" \
    "$(awk -v s="$steps_per_second" 'BEGIN { printf "%.2f", s * 1.1 }')" "wake-ups/s" \
    "one-player round, no keys, ${seconds} s (${steps_per_second} gravity steps/s)" || status=1
bench_verdict "$(bench_ratio "$round_ns" "$sleeper_ns")" "<=" 2 "times the bare loop's CPU" \
    "one-player round, no keys, ${seconds} s" || status=1
if [ -n "$peer" ]; then
    bench_verdict "$(bench_ratio "$round_ns" "$peer_ns")" "<=" 1 "times ${peer}'s CPU" \
        "one-player round, no keys, ${seconds} s" || status=1
fi
exit "$status"
