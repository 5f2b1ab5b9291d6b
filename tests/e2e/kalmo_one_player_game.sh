#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# A one-player game with the default keys: the well at columns 31 to 50, the
# first piece in columns 37 to 44, moving and dropping it, the pause, abort,
# keys typed in the wait after play, the name of the result, the round-end
# menu, a second round with "r" typed into its wait, and back to the main
# menu.
#   kalmo_one_player_game.sh PATH/TO/kalmo [PATH/TO/default KALMO.DAT]
source "$(dirname "$0")/tmux_lib.sh"
kalmo=$1
settings=${2:-}
empty=$(printf '░%.0s' $(seq 20))

dir=$(mktemp -d "$E2E_ROOT/work.XXXXXX")
if [ -n "$settings" ] && [ -f "$settings" ]; then
    cp "$settings" "$dir/KALMO.DAT"
else
    write_one_player_settings "$dir/KALMO.DAT"
fi

# The columns of the well, 31..50, that do not show an empty cell on rows 1..20.
piece_columns() {
    e2e_screen | perl -CS -Mutf8 -ne 'if ($. <= 20) { my $w = substr($_ . " " x 80, 30, 20);
        while ($w =~ /[^░]/g) { $seen{30 + pos($w)} = 1 } }
        END { print join(" ", sort { $a <=> $b } keys %seen), "\n" }'
}
leftmost() { piece_columns | awk '{ print $1 }'; }

e2e_start -d "$dir" -- "$kalmo"
e2e_wait_for "████████"
e2e_keys Space
e2e_wait_for "start new game"
e2e_keys Enter
e2e_wait_for " 1 Player "
e2e_keys Enter
e2e_wait_for "ESC=pause"

e2e_expect_eq "$empty" "$(e2e_text 31 20 20)" "the empty well on row 20, columns 31 to 50"
e2e_expect_eq "░" "$(e2e_text 31 5 1)" "the well's first column"
e2e_expect_eq "░" "$(e2e_text 50 5 1)" "the well's last column"
for column in 30 51; do
    [ "$(e2e_text $column 5 1)" != "░" ] || e2e_fail "column $column is outside the well"
done
e2e_expect_eq "fg=0 bg=8" "$(e2e_style 31 20)" "empty cells in 80h"
for column in $(piece_columns); do
    if [ "$column" -lt 37 ] || [ "$column" -gt 44 ]; then
        e2e_fail "first piece in column $column, outside 37..44"
    fi
done
start=$(leftmost)
[ -n "$start" ] || e2e_fail "no piece in the well"

e2e_keys Left
e2e_wait_until '[ "$(leftmost)" = $((start - 2)) ]' 5 "the piece one cell to the left"
e2e_keys Right Right
e2e_wait_until '[ "$(leftmost)" = $((start + 2)) ]' 5 "the piece one cell to the right"

e2e_keys Down
e2e_wait_until 'e2e_text 31 20 20 | grep -q "█"' 5 "the dropped piece on the floor"
# The next piece is spawned and the lock is counted before it.
e2e_wait_until 'e2e_text 32 21 18 | grep -Eq "^  0    0 +[1-9][0-9]*$"' 5 "the lock's points on the counter line"

e2e_keys Escape
e2e_wait_for " continue game"
e2e_wait_for " abort game"
e2e_expect_eq "┼┼┼┼┼┼┼┼┼" "$(e2e_text 65 24 9)" "the pause hint is covered while paused"
e2e_keys Escape
sleep 0.3
e2e_wait_for " continue game"
e2e_keys Enter
e2e_wait_for "ESC=pause"

e2e_keys Escape
e2e_wait_for " abort game"
e2e_keys a
# Twenty keys typed in the half second after play, more than the BIOS buffer
# holds: the flush after the wait drops them all, so none reaches the name or
# the round-end menu ("r" would return to the main menu).
sleep 0.15
e2e_type "rrrrrrrrrrrrrrrrrrrr"
e2e_wait_for "new highscore (1) !"
e2e_type "Tester"
e2e_wait_for "Tester"
e2e_expect_eq "" "$(e2e_screen | grep -F 'rTester')" "keys typed in the wait after play reach the name"
e2e_keys Enter
e2e_wait_for " next round"
e2e_wait_for " return to main menu"
sleep 0.3
e2e_expect_contains "$(e2e_screen)" " next round" "keys typed in the wait after play reach the round-end menu"
e2e_expect_eq "" "$(e2e_screen | grep -F 'game over')" "an aborted well shows no game over"
e2e_expect_eq "  1" "$(e2e_text 32 21 3)" "the round won"

# "r" 100 and 300 ms after the abort key, both in the wait after play.
e2e_keys n
e2e_wait_for "ESC=pause"
e2e_keys Escape
e2e_wait_for " abort game"
e2e_keys a
sleep 0.1
e2e_keys r
sleep 0.2
e2e_keys r
e2e_wait_for " next round"
sleep 0.5
e2e_expect_contains "$(e2e_screen)" " return to main menu" "r typed into the wait after play keeps the round-end menu"
e2e_keys r
e2e_wait_for "start new game"
e2e_keys q
e2e_wait_exit
e2e_expect_eq 0 "$E2E_EXIT_CODE" "exit code"
e2e_expect_eq 13600 "$(stat -c %s "$dir/KALMO.SCR")" "the score file"
grep -q "Tester" "$dir/KALMO.SCR" || e2e_fail "the name is in the score file"
e2e_done
