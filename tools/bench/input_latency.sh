#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Input latency of kalmo: from the wait that a key ends to the first byte of
# the changed screen written, traced with strace(1), for moves of the main
# menu's highlight and of a falling piece. Target: the slowest of them within
# one timer tick (54.9 ms).
#   tools/bench/input_latency.sh PATH/TO/kalmo [KEYS]
source "$(dirname "$0")/../../tests/e2e/tmux_lib.sh"
source "$(dirname "$0")/bench_lib.sh"
command -v strace >/dev/null || { echo "strace is needed (Debian: apt-get install strace)"; exit 1; }
kalmo=$(realpath "$1")
keys=${2:-8}
trace=$E2E_ROOT/trace

# Milliseconds from the first wait (poll or epoll) that returned with input
# to the next write to the terminal, one line a key.
latencies() {  # KEY-A KEY-B: pressed in turn, KEYS times
    local pid tracer i
    pid=$(e2e_pid "$kalmo") || e2e_fail "no process for $kalmo"
    strace -ttt -T -e trace=poll,ppoll,epoll_pwait,epoll_pwait2,write -p "$pid" -o "$trace" 2>/dev/null &
    tracer=$!
    sleep 1
    for i in $(seq "$keys"); do
        if [ $((i % 2)) = 1 ]; then e2e_keys "$1"; else e2e_keys "$2"; fi
        sleep 0.3
    done
    kill "$tracer"
    wait "$tracer" 2>/dev/null
    awk '!woke && /^[0-9.]+ (p?poll|epoll_pwait2?)\(.*= 1 / { match($0, /<[0-9.]+>$/); woke = $1 + substr($0, RSTART + 1, RLENGTH - 2); next }
         woke && /^[0-9.]+ write\(1,/ { printf "%.3f\n", ($1 - woke) * 1000; woke = 0 }' "$trace"
}

kalmo_to_menu "" "$kalmo"
menu=$(latencies Down Up)
bench_kalmo_round 1 "$kalmo"
round=$(latencies Left Right)

summary() { sort -n | awk '{ v[NR] = $1 } END { printf "%d keys, median %.3f ms, slowest %.3f ms", NR, v[int((NR + 1) / 2)], v[NR] }'; }
echo "main menu:        $(echo "$menu" | summary)"
echo "one-player round: $(echo "$round" | summary)"
if [ "$(echo "$menu" | wc -l)" -lt "$keys" ] || [ "$(echo "$round" | wc -l)" -lt $((keys / 2)) ]; then
    e2e_fail "fewer screen changes than keys were traced"
fi
bench_verdict "$(printf '%s\n%s\n' "$menu" "$round" | sort -n | tail -1)" "<" 54.9 ms \
    "slowest key to changed screen (under strace)"
