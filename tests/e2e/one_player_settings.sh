# SPDX-License-Identifier: GPL-2.0-or-later
# Sourced by the tests and benchmarks that play a round alone:
#   write_one_player_settings FILE
# writes a KALMO.DAT in which player 1 plays on the arrows (left, right, up
# turns, down drops) and nobody else has keys; speed 0, no garbage, no
# punishment;
#   kalmo_to_menu DIR COMMAND...
# (with tmux_lib.sh) starts kalmo in DIR (none: a folder of its own) and
# goes from its title to the main menu;
#   play_to_highscore NAME
# (with tmux_lib.sh, kalmo started on its title and settings whose round ends
# by itself) plays one round alone, files NAME as its highscore and goes back
# to the main menu.
# shellcheck shell=bash
write_one_player_settings() {
    { printf '\0\113\0\115\0\110\0\120'; head -c 27 /dev/zero; } >"$1"
}

kalmo_to_menu() {
    local dir=$1
    shift
    e2e_start ${dir:+-d "$dir"} -- "$@"
    e2e_wait_for "████████"
    e2e_keys Space
    e2e_wait_for "start new game"
}

play_to_highscore() {
    e2e_keys x
    e2e_wait_for "start new game"
    e2e_keys s
    e2e_wait_for "1 Player"
    e2e_keys 1
    e2e_wait_for "new highscore (1) !" 60
    e2e_type "$1"
    e2e_keys Enter
    e2e_wait_for "return to main menu"
    e2e_keys r
    e2e_wait_for "start new game"
}
