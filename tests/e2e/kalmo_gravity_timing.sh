#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# A round falls at the interval of its speed, 15 - speed ticks of 54.9254 ms,
# within 1 % while it sleeps from one step to the next: the time between the
# terminal updates of consecutive gravity steps (strace's clock), at speeds
# 0, 10 and 14.
#   kalmo_gravity_timing.sh PATH/TO/kalmo
source "$(dirname "$0")/tmux_lib.sh"
need_tools strace
kalmo=$(realpath "$1")

for speed in 0 10 14; do
    dir=$(mktemp -d "$E2E_ROOT/work.XXXXXX")
    write_one_player_settings "$dir/KALMO.DAT"
    printf '%b' "\\$(printf '%03o' "$speed")" | dd of="$dir/KALMO.DAT" bs=1 seek=32 conv=notrunc status=none
    kalmo_to_menu "$dir" "$kalmo"
    e2e_keys Enter
    e2e_wait_for " 1 Player"
    e2e_keys Enter
    e2e_wait_for "ESC=pause"
    expected=$(awk -v s="$speed" 'BEGIN { printf "%.6f", (15 - s) * 65536 / 1193182 }')
    trace="$E2E_ROOT/trace.$speed"
    timeout "$(awk -v e="$expected" 'BEGIN { print e * 10 + 0.5 }')" \
        strace -qq -ttt -e trace=write -o "$trace" -p "$(e2e_pid "$kalmo")"
    # An update starts with a write 10 ms or more after the last one.
    # Intervals between updates near the expected one are steps; a landing
    # and the next piece's spawn come between them.
    result=$(grep 'write(1,' "$trace" | awk -v e="$expected" '
        NR > 1 && $1 - previous < 0.01 { previous = $1; next }
        NR > 1 { d = $1 - last; if (d > e * 0.8 && d < e * 1.2) { sum += d; n++ } }
        { last = previous = $1 }
        END { if (n) printf "%d %.6f %.2f", n, sum / n, (sum / n / e - 1) * 100 }')
    read -r steps mean deviation <<<"${result:-0 0 100}"
    echo "speed $speed: $steps steps, mean interval ${mean} s, expected ${expected} s, ${deviation} %"
    [ "$steps" -ge 5 ] || e2e_fail "speed $speed: only $steps gravity steps seen"
    awk -v d="$deviation" 'BEGIN { exit !(d > -1 && d < 1) }' ||
        e2e_expect_eq "within 1 %" "${deviation} %" "speed $speed: gravity interval"
done
e2e_done
