#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Bytes that kalmo sends to the terminal for one move of the main-menu
# highlight, against a full repaint of the menu screen (forced by shrinking
# the terminal below 80 x 25 and growing it back). The output is recorded
# with script(1) inside tmux. Target: the move under 10 % of the repaint.
#   tools/bench/redraw_bytes.sh PATH/TO/kalmo
source "$(dirname "$0")/../../tests/e2e/tmux_lib.sh"
source "$(dirname "$0")/bench_lib.sh"
kalmo=$(realpath "$1")
source "$(dirname "$0")/output_log.sh"

kalmo_to_menu "" script -q -f -c "$kalmo" "$log"
output_settle
before_move=$(output_size)
e2e_keys Down
e2e_wait_style 33 11 "fg=7 bg=0"
output_settle
move=$(($(output_size) - before_move))

e2e_resize 80 24
e2e_wait_for "Please enlarge"
output_settle
before_repaint=$(output_size)
e2e_resize 80 25
e2e_wait_for "start new game"
output_settle
repaint=$(($(output_size) - before_repaint))

echo "one highlight move:               ${move} bytes"
echo "full repaint of the menu screen:  ${repaint} bytes"
bench_verdict "$(awk -v m="$move" -v r="$repaint" 'BEGIN { printf "%.1f", 100 * m / r }')" "<" 10 \
    "% of the repaint" "one highlight move"
