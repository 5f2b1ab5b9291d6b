#!/usr/bin/env bash
# CPU time that kalmo uses while it waits in the main menu, against a loop
# that keeps polling its input without ever blocking.
#   tools/bench/idle_cpu.sh PATH/TO/kalmo [SECONDS]
source "$(dirname "$0")/../../tests/e2e/tmux_lib.sh"
kalmo=$(realpath "$1")
seconds=${2:-10}
hz=$(getconf CLK_TCK)

cpu_seconds() {  # PID: user + system time so far
    awk -v hz="$hz" '{ printf "%.3f", ($14 + $15) / hz }' "/proc/$1/stat"
}

measure() {  # PID: CPU seconds used over the next $seconds
    local before after
    before=$(cpu_seconds "$1")
    sleep "$seconds"
    after=$(cpu_seconds "$1")
    awk -v a="$after" -v b="$before" 'BEGIN { printf "%.3f", a - b }'
}

e2e_start -- "$kalmo"
e2e_wait_for "████████"
e2e_keys Space
e2e_wait_for "start new game"
sleep 0.5
idle=$(measure "$(e2e_pid "$kalmo")")

bash -c 'while :; do read -r -t 0; done' </dev/null &
busy_pid=$!
busy=$(measure "$busy_pid")
kill "$busy_pid"

echo "kalmo idling in the main menu for ${seconds} s: ${idle} s CPU"
echo "busy-polling loop for ${seconds} s:             ${busy} s CPU"
awk -v i="$idle" -v s="$seconds" 'BEGIN { exit !(i < 0.005 * s) }' && echo "within 0.05 s per 10 s" ||
    { echo "ABOVE 0.05 s per 10 s"; exit 1; }
