#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# A terminal smaller than 80 x 25 shows a message instead of the game; the
# game appears once the terminal is large enough.
source "$(dirname "$0")/tmux_lib.sh"
kalmo=$1
bar=$(printf '█%.0s' $(seq 80))

e2e_start -x 80 -y 24 -- "$kalmo"
e2e_wait_for "Please enlarge the terminal to 80 x 25 (now 80 x 24)"
e2e_resize 79 30
e2e_wait_for "(now 79 x 30)"
e2e_resize 80 25
e2e_wait_for "$bar"
e2e_expect_eq "$bar" "$(e2e_row 25)" "the whole screen after the resize"
# Input went on meanwhile and the game still answers.
e2e_keys Space
e2e_wait_for "start new game"
e2e_resize 100 30
e2e_wait_for "start new game"
e2e_expect_eq "fg=7 bg=0" "$(e2e_style 33 10)" "redrawn at the top-left after growing"
e2e_keys q
e2e_wait_exit
e2e_expect_eq 0 "$E2E_EXIT_CODE" "exit code"
e2e_done
