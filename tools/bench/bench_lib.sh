# Helpers of the benchmarks. The kalmo ones run it in tmux: source this
# after tests/e2e/tmux_lib.sh for them.
#
#   bench_verdict FIGURE OP TARGET UNIT WHAT
#       Prints the figure and its target as one line, the benchmark's last,
#       and returns 0 when FIGURE OP TARGET holds (OP is <, <= or >=), 1 when
#       it falls short.
#   bench_cpu_ns PID        CPU time the process has used so far, in ns
#   bench_wakeups PID       times it has been scheduled in so far (voluntary
#                           and involuntary context switches)
#   bench_kalmo_menu DIR COMMAND...
#       Starts COMMAND (kalmo, or a command that runs it) in DIR (a new folder
#       when empty) and waits in kalmo's main menu.
#   bench_kalmo_round PLAYERS COMMAND...
#       The same, then starts a round of 1 player or of 4 against one another
#       at speed 0, with player 1's default keys and no others.

bench_verdict() {
    awk -v f="$1" -v op="$2" -v t="$3" -v unit="$4" -v what="$5" 'BEGIN {
        met = (op == "<" && f < t) || (op == "<=" && f <= t) || (op == ">=" && f >= t)
        printf "%s: %s %s, target %s %s %s: %s\n", what, f, unit, op, t, unit, met ? "met" : "FALLS SHORT"
        exit !met }'
}

bench_cpu_ns() { awk '{ print $1 }' "/proc/$1/schedstat"; }

bench_wakeups() {
    awk '/^(non)?voluntary_ctxt_switches:/ { n += $2 } END { print n }' "/proc/$1/status"
}

bench_kalmo_menu() {
    local dir=$1
    shift
    e2e_start ${dir:+-d "$dir"} -- "$@"
    e2e_wait_for "████████"
    e2e_keys Space
    e2e_wait_for "start new game"
}

bench_kalmo_round() {
    local players=$1 dir
    shift
    dir=$(mktemp -d "$E2E_ROOT/work.XXXXXX")
    write_one_player_settings "$dir/KALMO.DAT"
    bench_kalmo_menu "$dir" "$@"
    e2e_keys Enter
    e2e_wait_for " 1 Player"
    if [ "$players" = 4 ]; then
        e2e_keys 4
        e2e_wait_for " against one another"
        e2e_keys a
    else
        e2e_keys Enter
    fi
    e2e_wait_for "ESC=pause"
}
