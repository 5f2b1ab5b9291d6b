#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Without a UTF-8 locale the glyphs still show; without colours (a vt100, or
# NO_COLOR) the game runs on a monochrome screen; a terminal type nobody knows
# ends the program with a clear word and leaves the terminal as it was.
source "$(dirname "$0")/tmux_lib.sh"
kalmo=$1
bar=$(printf '█%.0s' $(seq 80))

e2e_start -- env -u LANG -u LC_ALL -u LC_CTYPE "$kalmo"
e2e_wait_for "$bar"
e2e_expect_eq "$bar" "$(e2e_row 15)" "C locale: block glyphs"
e2e_keys Space
e2e_wait_for "start new game"
e2e_expect_eq "fg=7 bg=0" "$(e2e_style 33 10)" "C locale: colours"
e2e_keys q
e2e_wait_exit
e2e_expect_eq 0 "$E2E_EXIT_CODE" "C locale: exit code"

for mode in vt100 NO_COLOR; do
    if [ $mode = vt100 ]; then
        e2e_start -t vt100 -- "$kalmo"
    else
        e2e_start -- env NO_COLOR=1 "$kalmo"
    fi
    # The title's dark grey (08h) is invisible on a monochrome screen; the logo is not.
    e2e_wait_for "▓▓▓"
    e2e_expect_eq "$(printf '%80s' '')" "$(e2e_row 15)" "$mode: 08h shows nothing"
    e2e_keys Space
    e2e_wait_for "start new game"
    # 70h is reverse video on the monochrome adapter, 07h plain.
    e2e_expect_eq "fg=d bg=d" "$(e2e_style 33 10)" "$mode: highlighted entry"
    e2e_expect_eq "fg=d bg=d reverse" "$(e2e_style 33 11)" "$mode: other entries"
    e2e_keys Down
    e2e_wait_style 33 11 "fg=d bg=d"
    e2e_keys q
    e2e_wait_exit
    e2e_expect_eq 0 "$E2E_EXIT_CODE" "$mode: exit code"
    e2e_expect_eq "Thank you for playing Kalmo" "$(e2e_text 38 2 27)" "$mode: farewell screen"
done
e2e_start -- env TERM=no-such-terminal "$kalmo"
e2e_wait_exit
e2e_expect_eq 1 "$E2E_EXIT_CODE" "unknown TERM: exit code"
e2e_expect_contains "$(e2e_screen)" 'TERM=no-such-terminal is unknown' "unknown TERM: message"
e2e_done
