#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# catview with its shipped document: title and status rows, scrolling, a
# search with highlighting, and Esc ending with code 36 and the last page
# left on the terminal.
source "$(dirname "$0")/tmux_lib.sh"
catview=$1
lines=$(wc -l < "$2")
status=" Esc=Ende,I)nhalt,M)enü,S)uche,W)eiter,D)rucke,T=PRODUKTE.TXTschreiben,Zle:"
title="$(printf '%30s' '')Produktinformationen$(printf '%30s' '')"

e2e_start -- "$catview"
e2e_wait_for "Zle:0001"
e2e_expect_eq "$title" "$(e2e_row 1)" "title row"
e2e_expect_eq "${status}0001 " "$(e2e_row 25)" "status row"
e2e_expect_eq "fg=15 bg=4" "$(e2e_style 1 1)" "title row in 1Fh"
e2e_expect_eq "fg=15 bg=4" "$(e2e_style 79 25)" "status row in 1Fh"
e2e_expect_contains "$(e2e_row 3)" "Willkommen beim Katalog von Kiebitz Software - Spielewerkstatt!" "first text"
e2e_expect_eq "fg=10 bg=0" "$(e2e_style 35 3)" "the maker's name in 0Ah"

e2e_keys Down
e2e_wait_for "Zle:0002"
e2e_keys PgDn
e2e_wait_for "Zle:0024"
e2e_keys End
last_top=$(printf '%04d' $((lines - 22)))
e2e_wait_for "Zle:$last_top"
e2e_expect_contains "$(e2e_row 24)" "Ende des Katalogs" "End shows the last line in the last text row"
e2e_keys Home
e2e_wait_for "Zle:0001"

e2e_keys F8
e2e_wait_for "8. Bestellung, Lieferung und Zahlung"
e2e_keys i
e2e_wait_gone "Zle:"
e2e_expect_eq "fg=0 bg=7" "$(e2e_style 2 10)" "the selected contents entry in 70h"
e2e_expect_eq "fg=0 bg=6" "$(e2e_style 2 11)" "the other entries in 30h"
e2e_keys Escape
e2e_wait_for "Zle:"

# A lower-case search finds the capitalised word; the hit is shown in text
# row 5 with bit 7 toggled (blinking is off: a bright background).
e2e_keys Home s
e2e_wait_for "Suche : "
e2e_expect_eq "9,25" "$(e2e_cursor)" "cursor behind the prompt"
e2e_type "bestellschein"
e2e_wait_for "Suche : bestellschein·"
e2e_keys Enter
e2e_wait_gone "Suche : "
row6=$(e2e_row 6)
e2e_expect_contains "$row6" "Bestellschein" "the hit in text row 5"
column=$(perl -CS -e '$_ = $ARGV[0]; print index($_, "Bestellschein") + 1' "$row6")
e2e_expect_eq "fg=7 bg=8" "$(e2e_style "$column" 6)" "the hit highlighted"
e2e_expect_eq "fg=7 bg=0" "$(e2e_style $((column + 13)) 6)" "the rest of the row as it was"

# Alt+Space (Esc and a space from the terminal) and Ctrl+Space (NUL) search
# on as the space bar does: each moves to the next hit.
e2e_keys Home s
e2e_wait_for "Suche : "
e2e_type "kalmo"
e2e_keys Enter
e2e_wait_gone "Suche : "
for key in M-Space C-Space; do
    line=$(e2e_text 76 25 4)
    e2e_keys "$key"
    e2e_wait_gone "Zle:$line"
    e2e_expect_contains "$(e2e_row 6)" "kalmo" "$key: the next hit in text row 5"
done
e2e_keys Home s
e2e_wait_for "Suche : "
e2e_type "bestellschein"
e2e_keys Enter
e2e_wait_gone "Suche : "

e2e_keys Escape
e2e_wait_exit
e2e_expect_eq 36 "$E2E_EXIT_CODE" "exit code"
e2e_expect_contains "$(e2e_row 6)" "Bestellschein" "the last page stays"
e2e_expect_eq "${status}" "$(e2e_text 1 25 75)" "the status row stays"
e2e_expect_eq "1,25" "$(e2e_cursor)" "cursor on the status row"
e2e_done
