#!/usr/bin/env bash
# CPU time that kalmo uses while it waits in the main menu, beside a loop
# that keeps polling its input without ever blocking. Target: under 0.5 % of
# a core.
#   tools/bench/idle_cpu.sh PATH/TO/kalmo [SECONDS]
source "$(dirname "$0")/../../tests/e2e/tmux_lib.sh"
source "$(dirname "$0")/bench_lib.sh"
kalmo=$(realpath "$1")
seconds=${2:-10}

cpu_ms_over() {  # PID: CPU milliseconds used over the next $seconds
    local before
    before=$(bench_cpu_ns "$1")
    sleep "$seconds"
    echo $((($(bench_cpu_ns "$1") - before) / 1000000))
}

bench_kalmo_menu "" "$kalmo"
sleep 0.5
idle=$(cpu_ms_over "$(e2e_pid "$kalmo")")

bash -c 'while :; do read -r -t 0; done' </dev/null &
busy_pid=$!
busy=$(cpu_ms_over "$busy_pid")
kill "$busy_pid"

echo "busy-polling loop for ${seconds} s: ${busy} ms CPU"
bench_verdict "$(awk -v c="$idle" -v s="$seconds" 'BEGIN { printf "%.3f", c / s / 10 }')" "<" 0.5 \
    "% of a core" "kalmo idling in the main menu for ${seconds} s (${idle} ms CPU)"
