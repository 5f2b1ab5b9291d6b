#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# What kalmo-window costs while it waits, under Xvfb: CPU time, wake-ups
# (the voluntary context switches of all its threads: waits that ended, not
# preemptions on a busy machine) and frames presented, in the main menu and
# in a one-player round at speed 0 in which nobody presses a key, each CPU
# figure against a bare loop measured beside it. Targets: in the menu
# nothing blinks, so no wake-up, no frame and at most a tenth of the CPU of
# a loop that sleeps from tick to tick; in the round a wake-up for each
# gravity step (10 % spare) and one for each frame presented (it waits once
# for the X server to take it), at most one frame a tick, and below 3.5 times
# the CPU of the loop that sleeps from tick to tick (the window draws pixels;
# where such a loop costs 0.76 ms a second, 3.5 times is 0.27 % of a core,
# what the round cost when this target was set).
# The frames are counted through PC_WINDOW_DUMP, which the test build
# (kalmo-window-recording) writes each one to in place.
#   tools/bench/window_idle.sh PATH/TO/kalmo-window-recording [SECONDS]
kalmo=$(realpath "$1")
seconds=${2:-10}
WIN_TOOL=$(dirname "$kalmo")/window_frame_tool
WIN_CLOSER=$(dirname "$kalmo")/x11_close_window
WIN_FONT=""
source "$(dirname "$0")/../../tests/e2e/window_lib.sh"
source "$(dirname "$0")/bench_lib.sh"
source "$(dirname "$0")/../../tests/e2e/one_player_settings.sh"
steps=$(awk -v s="$seconds" -v t="$(bench_gravity_ticks)" 'BEGIN { printf "%.0f", s * 1193182 / 65536 / t }')

# Every thread's voluntary context switches: SDL's own threads (audio,
# device watching) wake the process too.
all_wakeups() { cat /proc/"$WIN_PID"/task/*/status | awk '/^voluntary_ctxt_switches:/ { n += $2 } END { print n }'; }

verdicts=()
failed=0
# FIGURE OP TARGET UNIT WHAT, kept for the summary at the end.
judge() {
    local verdict
    verdict=$(bench_verdict "$@") || failed=1
    verdicts+=("$verdict")
}

# Over $seconds, beside a bare loop that sleeps from tick to tick: the CPU
# against the loop's, the wake-ups and the frames a second, judged.
measure() {
    local name=$1 cpu0 wake0 frames0 loop0 cpu loop wakeups frames fps
    bench_sleeper 1
    sleep 0.2
    cpu0=$(bench_cpu_ns "$WIN_PID") wake0=$(all_wakeups) frames0=$(win_frames)
    loop0=$(bench_cpu_ns "$BENCH_SLEEPER")
    sleep "$seconds"
    cpu=$(($(bench_cpu_ns "$WIN_PID") - cpu0)) loop=$(($(bench_cpu_ns "$BENCH_SLEEPER") - loop0))
    wakeups=$(($(all_wakeups) - wake0))
    frames=$(($(win_frames) - frames0))
    kill "$BENCH_SLEEPER"
    fps=$(awk -v f="$frames" -v s="$seconds" 'BEGIN { printf "%.1f", f / s }')
    echo "$name, $seconds s: $((cpu / 1000)) us CPU (bare loop $((loop / 1000)) us)," \
        "$wakeups wake-ups, $frames frames"
    if [ "$name" = menu ]; then
        judge "$(bench_ratio "$cpu" "$loop")" "<=" 0.1 "times the bare loop's" \
            "menu, $seconds s: CPU against a loop that sleeps to each tick"
        judge "$wakeups" "<=" 0 "wake-ups" "menu, $seconds s: wake-ups"
        judge "$fps" "<=" 0 "frames a second" "menu, $seconds s: frames"
    else
        judge "$(bench_ratio "$cpu" "$loop")" "<" 3.5 "times the bare loop's" \
            "round, $seconds s: CPU against a loop that sleeps to each tick"
        judge "$wakeups" "<=" $((steps * 110 / 100 + frames)) "wake-ups" \
            "round, $seconds s, $steps gravity steps (+10 %) and $frames frames: wake-ups"
        judge "$fps" "<=" 18.2 "frames a second" "round, $seconds s: frames (one a tick at most)"
    fi
}

dir=$(mktemp -d "$E2E_ROOT/work.XXXXXX")
write_one_player_settings "$dir/KALMO.DAT"
win_start -d "$dir" -- "$kalmo"
win_wait_for "████████"
win_keys space
win_wait_for "start new game"
sleep 0.5
measure menu

win_keys Return
win_wait_for " 1 Player "
win_keys Return
win_wait_for "ESC=pause"
sleep 0.5
measure round
win_shows "ESC=pause" || e2e_fail "the round is no longer in play"

printf '%s\n' "${verdicts[@]}"
exit "$failed"
