#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Two games in one folder, both started before either saved: "Ann" is filed
# by the first, then "Bob" by the second. The score file keeps both in their
# ranks, the second game announces Bob's place among what the first saved,
# and the first game's viewer, opened afterwards, shows both.
# Usage: kalmo_shared_highscores.sh KALMO_BINARY
source "$(dirname "$0")/tmux_lib.sh"

kalmo=$1
work=$(mktemp -d "$E2E_ROOT/work.XXXXXX")
# Speed 14 and 14 rows of garbage: the falling pieces end the round in seconds.
{ head -c 32 /dev/zero; printf '\016\016\000'; } >"$work/KALMO.DAT"

e2e_start -d "$work" -- "$kalmo"
e2e_tmux new-window -d -t "$E2E_SESSION:1" \
    "cd $(printf '%q' "$work") && $(printf '%q' "$kalmo"); echo \$? > $E2E_ROOT/exit.second; sleep 600"
first=$E2E_SESSION:0
second=$E2E_SESSION:1
# The helpers act on the window named here.
use() { E2E_SESSION=$1; }

for game in "$first" "$second"; do
    use "$game"
    e2e_keys x
    e2e_wait_for "start new game"
done

play_round_and_file() {  # NAME: plays a one-player round, files NAME; sets `place`
    e2e_keys s
    e2e_wait_for "1 Player"
    e2e_keys 1
    e2e_wait_for "new highscore (" 60
    place=$(e2e_screen | grep -o 'new highscore ([0-9]*) !' | tr -dc 0-9)
    e2e_type "$1"
    e2e_keys Enter
    e2e_wait_for "return to main menu"
}

use "$first"
play_round_and_file Ann
e2e_expect_eq 1 "$place" "Ann's place"
use "$second"
play_round_and_file Bob
bob_place=$place

# Table 1 of the file as "score name" lines, in file order.
table_one() {
    perl -e 'open my $f, "<:raw", $ARGV[0] or die; read $f, my $bytes, 3400;
        for my $r (0 .. 49) {
            my ($score, $lines, $name) = unpack "l< l< A52", substr($bytes, 68 * $r, 68);
            print "$score $name\n";
        }' "$work/KALMO.SCR"
}
table=$(table_one)
ann_score=$(echo "$table" | awk '$2 == "Ann" { print $1 }')
bob_score=$(echo "$table" | awk '$2 == "Bob" { print $1 }')
[ -n "$ann_score" ] || e2e_fail "Ann is not in the score file: $(echo "$table" | head -3)"
[ -n "$bob_score" ] || e2e_fail "Bob is not in the score file: $(echo "$table" | head -3)"
if [ "$bob_score" -gt "$ann_score" ]; then
    e2e_expect_eq "Bob Ann" "$(echo "$table" | head -2 | awk '{ printf "%s%s", sep, $2; sep = " " }')" "ranks in the file"
    e2e_expect_eq 1 "$bob_place" "Bob's place"
else  # an equal result keeps the older entry in front
    e2e_expect_eq "Ann Bob" "$(echo "$table" | head -2 | awk '{ printf "%s%s", sep, $2; sep = " " }')" "ranks in the file"
    e2e_expect_eq 2 "$bob_place" "Bob's place, behind Ann's $ann_score"
fi

use "$first"
e2e_keys r
e2e_wait_for "start new game"
e2e_keys v
e2e_wait_for "F1  = single players"
viewer="$(e2e_row 10) $(e2e_row 11)"
e2e_expect_contains "$viewer" "Ann" "Ann in the first game's viewer"
e2e_expect_contains "$viewer" "Bob" "Bob in the first game's viewer"
e2e_keys Escape
e2e_wait_for "start new game"
e2e_keys q
e2e_wait_exit
e2e_expect_eq 0 "$E2E_EXIT_CODE" "exit code of the first game"

use "$second"
e2e_keys r
e2e_wait_for "start new game"
e2e_keys q
e2e_wait_until '[ -f "$E2E_ROOT/exit.second" ]' 10 "the second game to end"
e2e_expect_eq 0 "$(cat "$E2E_ROOT/exit.second")" "exit code of the second game"
e2e_expect_eq 13600 "$(stat -c %s "$work/KALMO.SCR")" "size of the score file"
e2e_done
