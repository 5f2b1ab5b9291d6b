#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# kalmo in a real terminal: a first start creates the score file, the viewer
# shows its blank table 1; a one-player round played to game over is filed
# with the typed name, shows in the viewer and is still there after a restart.
# Usage: kalmo_highscores.sh KALMO_BINARY
source "$(dirname "$0")/tmux_lib.sh"

kalmo=$1
work=$(mktemp -d "$E2E_ROOT/work.XXXXXX")

e2e_start -d "$work" -- "$kalmo"
e2e_keys x
e2e_wait_for "start new game"
e2e_keys v
e2e_wait_for "F1  = single players"
e2e_expect_eq " 1         0     0 $(printf -- '-%.0s' {1..60})" "$(e2e_row 10 | cut -c1-79)" "blank table 1"
e2e_keys Escape
e2e_wait_for "start new game"
e2e_keys q
e2e_wait_exit
e2e_expect_eq 0 "$E2E_EXIT_CODE" "exit code of the first run"
e2e_expect_eq 13600 "$(stat -c %s "$work/KALMO.SCR")" "size of the new score file"

# Speed 14 and 14 rows of garbage: the falling pieces end the round in seconds.
{ head -c 32 /dev/zero; printf '\016\016\000'; } >"$work/KALMO.DAT"
e2e_start -d "$work" -- "$kalmo"
play_to_highscore Ann
e2e_keys v
e2e_wait_for "Ann"
row=$(e2e_row 10)
e2e_expect_contains "$row" "Ann" "name in the viewer"
e2e_expect_eq " 1 " "${row:0:3}" "place of the new entry"
e2e_expect_eq "$(date +%d.%m.%y)" "${row:71:8}" "date of the new entry"
e2e_keys Escape
e2e_wait_for "start new game"
e2e_keys q
e2e_wait_exit
e2e_expect_eq 0 "$E2E_EXIT_CODE" "exit code after the round"

e2e_start -d "$work" -- "$kalmo"
e2e_keys x
e2e_wait_for "start new game"
e2e_keys v
e2e_wait_for "F1  = single players"
e2e_expect_eq "$row" "$(e2e_row 10)" "the entry after a restart"
e2e_keys Escape
e2e_wait_for "start new game"
e2e_keys q
e2e_wait_exit
e2e_expect_eq 0 "$E2E_EXIT_CODE" "exit code of the last run"
e2e_done
