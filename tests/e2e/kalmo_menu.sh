#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# kalmo in a 256-colour terminal: title screen, main menu, moving the
# highlight, quitting with the hotkey, and the farewell screen left behind.
source "$(dirname "$0")/tmux_lib.sh"
kalmo=$1
bar=$(printf '█%.0s' $(seq 80))

e2e_start -- "$kalmo"
e2e_wait_for "$bar"
e2e_expect_eq "$bar" "$(e2e_row 15)" "title screen: the bar of row 15"
e2e_expect_eq "$bar" "$(e2e_row 25)" "title screen: the bar of row 25"

e2e_keys Space
e2e_wait_for "start new game"
menu_rows=(" start new game  " " view highscores " " speed:" " garbage:" " punishment:" " define keys     " " quit            ")
for i in "${!menu_rows[@]}"; do
    row=$((10 + i))
    text=$(e2e_text 31 $row 17)
    e2e_expect_eq "${menu_rows[$i]}" "${text:0:${#menu_rows[$i]}}" "menu entry on row $row"
done
# The box is light grey from column 29 to 49, rows 9 to 17.
for cell in "29 9" "49 9" "29 17" "49 17" "30 13"; do
    e2e_expect_eq "fg=0 bg=7" "$(e2e_style "${cell% *}" "${cell#* }")" "menu box at $cell"
done
e2e_expect_eq "fg=7 bg=0" "$(e2e_style 33 10)" "first entry highlighted (07h)"
e2e_expect_eq "fg=1 bg=0" "$(e2e_style 32 10)" "hotkey of the highlighted entry (04h)"
e2e_expect_eq "fg=0 bg=7" "$(e2e_style 33 11)" "other entries in 70h"
e2e_expect_eq "fg=1 bg=7" "$(e2e_style 32 11)" "hotkey of another entry (74h)"

e2e_keys Down
e2e_wait_style 33 11 "fg=7 bg=0"
e2e_expect_eq "fg=0 bg=7" "$(e2e_style 33 10)" "Down: the first entry is no longer highlighted"
e2e_keys Up Up
e2e_wait_style 33 16 "fg=7 bg=0"
e2e_expect_eq "fg=0 bg=7" "$(e2e_style 33 10)" "Up from the first entry goes to the last"
e2e_keys Down
e2e_wait_style 33 10 "fg=7 bg=0"

e2e_keys q
e2e_wait_exit
e2e_expect_eq 0 "$E2E_EXIT_CODE" "exit code"
farewell=$(e2e_text 38 2 27)
e2e_expect_eq "Thank you for playing Kalmo" "$farewell" "farewell screen after the end"
e2e_expect_eq "1,24" "$(e2e_cursor)" "cursor left at column 1, row 24"
e2e_expect_eq "fg=10 bg=0" "$(e2e_style 60 2)" "the name in 0Ah"
e2e_expect_eq "fg=15 bg=0" "$(e2e_style 38 2)" "the text in 0Fh"
e2e_done
