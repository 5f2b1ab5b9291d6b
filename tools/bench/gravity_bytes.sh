#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Bytes that kalmo sends to the terminal for one gravity step of a falling
# piece, against a plain rewrite of the cells that changed: per changed run
# of a row an absolute cursor move, a full 256-colour change and the glyphs.
# That rewrite is no minimum (relative moves and colour changes that keep
# what is already set are shorter), only a yardstick. Target: under 4 times
# its bytes. The output is recorded with script(1). Each step goes out in one
# write (counted with strace where it is installed).
#   tools/bench/gravity_bytes.sh PATH/TO/kalmo [STEPS]
source "$(dirname "$0")/../../tests/e2e/tmux_lib.sh"
source "$(dirname "$0")/bench_lib.sh"
kalmo=$(realpath "$1")
steps=${2:-6}
source "$(dirname "$0")/output_log.sh"
well() { e2e_screen | head -20 | perl -CS -ne 'print substr($_ . " " x 80, 30, 20), "\n"'; }

# The bytes of a plain rewrite that turns one picture of the well into the
# other: for each run of changed cells in a row, "ESC[row;colH", one
# 256-colour SGR change and the UTF-8 glyphs.
plain_rewrite() {
    perl -CS -e 'open my $a, "<:utf8", $ARGV[0]; open my $b, "<:utf8", $ARGV[1];
        my @a = <$a>; my @b = <$b>; my $bytes = 0;
        for my $r (0 .. 19) {
            my @x = split //, $a[$r]; my @y = split //, $b[$r]; my $c = 0;
            while ($c < 20) {
                if ($x[$c] eq $y[$c]) { $c++; next }
                my $start = $c; my $glyphs = "";
                while ($c < 20 && $x[$c] ne $y[$c]) { $glyphs .= $y[$c]; $c++ }
                utf8::encode($glyphs);
                $bytes += length(sprintf("\e[%d;%dH", $r + 1, 31 + $start)) + length("\e[38;5;0;48;5;8m") + length($glyphs);
            }
        }
        print $bytes, "\n";' "$1" "$2"
}

bench_kalmo_round 1 script -q -f -c "$kalmo" "$log"

sent=0 rewrite=0 measured=0
output_settle 0.2
writes="$E2E_ROOT/writes"
if command -v strace >/dev/null; then
    strace -qq -e trace=write -o "$writes" -p "$(e2e_pid "$kalmo")" &
    tracer=$!
    sleep 0.3  # attached before the first step
fi
well >"$E2E_ROOT/before"
for _ in $(seq "$steps"); do
    start=$(output_size)
    e2e_wait_until_quietly '! well | cmp -s - "$E2E_ROOT/before"' 3 || e2e_fail "the piece does not fall"
    output_settle 0.2
    well >"$E2E_ROOT/after"
    step_bytes=$(($(output_size) - start))
    step_rewrite=$(plain_rewrite "$E2E_ROOT/before" "$E2E_ROOT/after")
    echo "gravity step: ${step_bytes} bytes sent, plain rewrite ${step_rewrite} bytes"
    sent=$((sent + step_bytes)) rewrite=$((rewrite + step_rewrite)) measured=$((measured + 1))
    mv "$E2E_ROOT/after" "$E2E_ROOT/before"
done
echo "${measured} steps: $((sent / measured)) bytes sent per step, plain rewrite $((rewrite / measured))"
if [ -n "${tracer:-}" ]; then
    kill "$tracer"
    wait "$tracer" 2>/dev/null
    updates=$(grep -c '^write(1,' "$writes")
    echo "writes to the terminal: ${updates} in ${measured} steps (one per update)"
    [ "$updates" -le "$measured" ] || { echo "an update went out in more than one write"; exit 1; }
else
    echo "writes to the terminal: not counted, strace is not installed"
fi
bench_verdict "$(awk -v s="$sent" -v r="$rewrite" 'BEGIN { printf "%.2f", s / r }')" "<" 4 \
    "times the plain rewrite" "bytes per gravity step"
