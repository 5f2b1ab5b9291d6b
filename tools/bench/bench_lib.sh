# SPDX-License-Identifier: GPL-2.0-or-later
# Helpers of the benchmarks. The kalmo ones run it in tmux: source this
# after tests/e2e/tmux_lib.sh for them.
# shellcheck shell=bash
#
#   bench_verdict FIGURE OP TARGET UNIT WHAT
#       Prints the figure and its target as one line, the benchmark's last,
#       and returns 0 when FIGURE OP TARGET holds (OP is <, <= or >=), 1 when
#       it falls short.
#   bench_cpu_ns PID        CPU time the process has used so far, in ns
#   bench_wakeups PID       times it has woken so far: its voluntary context
#                           switches (a wait that ended); preemptions on a
#                           busy machine are not its own
#   bench_ratio A B         A / B with two decimals (B of 0 counts as 1 ns)
#   bench_sleeper TICKS     starts, in the background, a bare loop that only
#                           sleeps TICKS timer ticks at a time (a fraction
#                           allowed), the cheapest program that waits that
#                           way; its pid is in $BENCH_SLEEPER
#   bench_beside_sleeper PID SECONDS
#       After the bare loop has started: measures PID and the loop over the
#       same SECONDS, then ends the loop. Sets BENCH_CPU_NS and
#       BENCH_WAKEUPS (PID's) and BENCH_SLEEPER_NS.
#   bench_drawing_sleeper TICKS BYTES
#                           the same in a window of the benchmark's tmux
#                           server, writing BYTES to its terminal (a cursor
#                           move and text) after each sleep: the cheapest
#                           program that waits that way and shows a change
#   bench_peer              the first terminal falling-block game of
#                           Debian's archive that is installed (optional),
#                           as "NAME PATH", or nothing
#   bench_peer_round NAME PATH
#       Starts that game in tmux and begins a game in which nobody presses a
#       key, as bench_kalmo_round does for kalmo.
#   bench_gravity_ticks     ticks between two gravity steps at speed 0
#   bench_kalmo_round PLAYERS COMMAND...
#       Starts COMMAND (kalmo, or a command that runs it) in a new folder as
#       kalmo_to_menu (tests/e2e/one_player_settings.sh) does, then starts a round of 1 player or of 4 against one another
#       at speed 0, with player 1's default keys and no others.

bench_verdict() {
    awk -v f="$1" -v op="$2" -v t="$3" -v unit="$4" -v what="$5" 'BEGIN {
        met = (op == "<" && f < t) || (op == "<=" && f <= t) || (op == ">=" && f >= t)
        printf "%s: %s %s, target %s %s %s: %s\n", what, f, unit, op, t, unit, met ? "met" : "FALLS SHORT"
        exit !met }'
}

bench_cpu_ns() { awk '{ print $1 }' "/proc/$1/schedstat"; }

bench_wakeups() {
    awk '/^voluntary_ctxt_switches:/ { print $2 }' "/proc/$1/status"
}

bench_ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b <= 0) b = 1; printf "%.2f", a / b }'; }

bench_gravity_ticks() { echo 15; }

bench_sleeper() {
    perl -e 'my $s = $ARGV[0] * 65536 / 1193182; select(undef, undef, undef, $s) while 1' "$1" &
    # shellcheck disable=SC2034  # read by the benchmarks that source this
    BENCH_SLEEPER=$!
}

bench_beside_sleeper() {
    local pid=$1 seconds=$2 cpu wakeups sleeper
    sleep 0.2
    cpu=$(bench_cpu_ns "$pid") wakeups=$(bench_wakeups "$pid") sleeper=$(bench_cpu_ns "$BENCH_SLEEPER")
    sleep "$seconds"
    # shellcheck disable=SC2034  # read by the benchmarks that source this
    BENCH_CPU_NS=$(($(bench_cpu_ns "$pid") - cpu)) BENCH_WAKEUPS=$(($(bench_wakeups "$pid") - wakeups))
    # shellcheck disable=SC2034
    BENCH_SLEEPER_NS=$(($(bench_cpu_ns "$BENCH_SLEEPER") - sleeper))
    kill "$BENCH_SLEEPER"
}

bench_drawing_sleeper() {
    local window
    window=$(e2e_tmux new-window -d -P -F '#{window_id}' perl -e '
        $| = 1;
        my ($s, $bytes) = ($ARGV[0] * 65536 / 1193182, $ARGV[1]);
        my ($row, $move) = (0, "");
        while (1) {
            select(undef, undef, undef, $s);
            $row = $row % 20 + 2;
            $move = "\e[$row;39H";
            syswrite(STDOUT, $move . ("x" x ($bytes - length $move)));
        }' "$1" "$2")
    # shellcheck disable=SC2034  # read by the benchmarks that source this
    BENCH_SLEEPER=$(e2e_tmux display -p -t "$window" '#{pane_pid}')
}

# The peers, each with the keys that begin a game from its first screen and
# a text that the game's screen shows then.
bench_peer() {
    if [ -x /usr/games/bastet ]; then echo "bastet /usr/games/bastet"; else return 1; fi
}

bench_peer_round() {
    case $1 in
        bastet)
            e2e_start -- "$2"
            e2e_wait_for "Play!"
            e2e_keys Enter
            sleep 0.3
            e2e_keys Enter
            e2e_wait_for "Score:"
            ;;
    esac
}


bench_kalmo_round() {
    local players=$1 dir
    shift
    dir=$(mktemp -d "$E2E_ROOT/work.XXXXXX")
    write_one_player_settings "$dir/KALMO.DAT"
    kalmo_to_menu "$dir" "$@"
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
