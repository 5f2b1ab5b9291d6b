#!/usr/bin/env bash
# What kalmo-window costs while it waits, under Xvfb: CPU time, wake-ups
# (voluntary and involuntary context switches of all its threads) and frames
# presented, in the main menu and in a one-player round at speed 0 in which
# nobody presses a key. Targets: in the menu nothing blinks, so no wake-up and
# no frame; in the round one wake-up a timer tick and one for each frame
# presented (it waits once for the X server to take it), with 2 % more for
# preemption on a busy machine; at most one frame a tick; under 2 % of a core.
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
ticks=$(awk -v s="$seconds" 'BEGIN { printf "%.0f", s * 1193182 / 65536 }')

# Every thread's context switches, voluntary and involuntary: SDL's own
# threads (audio, device watching) wake the process too.
all_wakeups() { cat /proc/"$WIN_PID"/task/*/status | awk '/^(non)?voluntary_ctxt_switches:/ { n += $2 } END { print n }'; }

verdicts=()
failed=0
# FIGURE OP TARGET UNIT WHAT, kept for the summary at the end.
judge() {
    local verdict
    verdict=$(bench_verdict "$@") || failed=1
    verdicts+=("$verdict")
}

# Over $seconds: the share of a core, the wake-ups and the frames a second, judged.
measure() {
    local name=$1 cpu0 wake0 frames0 cpu wakeups frames fps
    cpu0=$(bench_cpu_ns "$WIN_PID") wake0=$(all_wakeups) frames0=$(win_frames)
    sleep "$seconds"
    cpu=$(awk -v a="$(bench_cpu_ns "$WIN_PID")" -v b="$cpu0" -v s="$seconds" 'BEGIN { printf "%.2f", (a - b) / 1e7 / s }')
    wakeups=$(($(all_wakeups) - wake0))
    frames=$(($(win_frames) - frames0))
    fps=$(awk -v f="$frames" -v s="$seconds" 'BEGIN { printf "%.1f", f / s }')
    if [ "$name" = menu ]; then
        judge "$cpu" "<" 0.5 "% of a core" "menu, $seconds s: CPU"
        judge "$wakeups" "<=" 0 "wake-ups" "menu, $seconds s: wake-ups"
        judge "$fps" "<=" 0 "frames a second" "menu, $seconds s: frames"
    else
        judge "$cpu" "<" 2 "% of a core" "round, $seconds s: CPU"
        judge "$wakeups" "<=" $(((ticks + frames) * 102 / 100)) "wake-ups" \
            "round, $seconds s, $ticks ticks and $frames frames (+2 %): wake-ups"
        judge "$fps" "<=" 18.2 "frames a second" "round, $seconds s: frames (one a tick at most)"
    fi
}

dir=$(mktemp -d "$WIN_ROOT/work.XXXXXX")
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
win_shows "ESC=pause" || win_fail "the round is no longer in play"

printf '%s\n' "${verdicts[@]}"
exit "$failed"
