#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# A program waiting for a key alone sleeps until one comes: no wake-up at all
# in kalmo's main menu, its pause menu and catview's page. A round sleeps
# from one gravity step to the next and goes on falling meanwhile.
#   idle_wakeups.sh PATH/TO/kalmo PATH/TO/catview
source "$(dirname "$0")/tmux_lib.sh"
kalmo=$(realpath "$1")
catview=$(realpath "$2")

# Times the program went to sleep over the next SECONDS.
sleeps_over() {  # PROGRAM SECONDS
    local pid before
    pid=$(e2e_pid "$1") || e2e_fail "no process for $1"
    before=$(awk '/^voluntary_ctxt_switches:/ { print $2 }' "/proc/$pid/status")
    sleep "$2"
    echo $(($(awk '/^voluntary_ctxt_switches:/ { print $2 }' "/proc/$pid/status") - before))
}

dir=$(mktemp -d "$E2E_ROOT/work.XXXXXX")
write_one_player_settings "$dir/KALMO.DAT"
kalmo_to_menu "$dir" "$kalmo"
sleep 0.3
e2e_expect_eq 0 "$(sleeps_over "$kalmo" 2)" "wake-ups in the main menu"

e2e_keys Enter
e2e_wait_for " 1 Player"
e2e_keys Enter
e2e_wait_for "ESC=pause"
well() { e2e_screen | head -20; }
before=$(well)
# At speed 0 a step comes every 15 ticks, 2.4 of them in 2 s; a round that
# woke at every tick would wake 36 times.
sleeps=$(sleeps_over "$kalmo" 2)
if ! { [ "$sleeps" -ge 2 ] && [ "$sleeps" -le 5 ]; }; then
    e2e_expect_eq "2 to 5" "$sleeps" "wake-ups in 2 s of a round"
fi
[ "$(well)" != "$before" ] || e2e_fail "the piece does not fall"

e2e_keys Escape
e2e_wait_for " abort game"
sleep 0.3
e2e_expect_eq 0 "$(sleeps_over "$kalmo" 2)" "wake-ups in the pause menu"

e2e_start -- "$catview"
e2e_wait_for "Esc=Ende"
sleep 0.3
e2e_expect_eq 0 "$(sleeps_over "$catview" 2)" "wake-ups on a page of catview"
e2e_done
