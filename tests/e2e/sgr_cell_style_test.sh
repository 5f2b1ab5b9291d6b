#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The cell-style reader of the tmux tests over captures whose answers are
# known: the end-to-end tests' colour checks are only as good as it is.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/../need_tools.sh"
need_tools perl
reader="$(dirname "${BASH_SOURCE[0]}")/sgr_cell_style.pl"
failures=0

# capture (printf %b escapes) | column | row | expected
while IFS='|' read -r capture column row expected; do
    [ -n "$capture" ] || continue
    got=$(printf '%b' "$capture" | perl "$reader" "$column" "$row")
    if [ "$got" != "$expected" ]; then
        echo "FAIL: column $column, row $row of [$capture]: expected [$expected], got [$got]" >&2
        failures=$((failures + 1))
    fi
done <<'CASES'
ab|2|1|fg=d bg=d
\e[34;47mab|1|1|fg=4 bg=7
\e[1;94mA\e[22mB|1|1|fg=12 bg=d bold
\e[1;94mA\e[22mB|2|1|fg=12 bg=d
\e[31mA\e[mB|2|1|fg=d bg=d
\e[38;5;208;48;5;17mX|1|1|fg=208 bg=17
\e[38:2:1:2:3mX|1|1|fg=1,2,3 bg=d
\e[5;7;4mX\e[25;27;24mY|1|1|fg=d bg=d underline blink reverse
\e[5;7;4mX\e[25;27;24mY|2|1|fg=d bg=d
\e[42mrow one\nrow two|1|2|fg=d bg=2
\e[41m\e[?25lAB|2|1|fg=d bg=1
\e[103m\xe2\x96\x88\xe2\x96\x91|2|1|fg=d bg=11
\e[32mshort|40|1|fg=d bg=d
\e[39;49mA|1|1|fg=d bg=d
CASES
[ "$failures" -eq 0 ]
