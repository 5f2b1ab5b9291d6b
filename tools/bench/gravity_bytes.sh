#!/usr/bin/env bash
# Bytes that kalmo sends to the terminal for one gravity step of a falling
# piece, against the bytes needed to rewrite only the cells that changed
# (per changed run of a row: a cursor move, one colour change and the
# glyphs). Target: under 4 times. The output is recorded with script(1).
#   tools/bench/gravity_bytes.sh PATH/TO/kalmo [STEPS]
source "$(dirname "$0")/../../tests/e2e/tmux_lib.sh"
kalmo=$(realpath "$1")
steps=${2:-6}
source "$(dirname "$0")/output_log.sh"
well() { e2e_screen | head -20 | perl -CS -ne 'print substr($_ . " " x 80, 30, 20), "\n"'; }

# The least bytes that turn one picture of the well into the other: for each
# run of changed cells in a row, "ESC[row;colH", one 256-colour SGR change
# and the UTF-8 glyphs.
needed() {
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

dir=$(mktemp -d "$E2E_ROOT/work.XXXXXX")
{ printf '\0\113\0\115\0\110\0\120'; head -c 27 /dev/zero; } >"$dir/KALMO.DAT"
e2e_start -d "$dir" -- script -q -f -c "$kalmo" "$log"
e2e_wait_for "████████"
e2e_keys Space
e2e_wait_for "start new game"
e2e_keys Enter
e2e_wait_for " 1 Player"
e2e_keys Enter
e2e_wait_for "ESC=pause"

sent=0 wanted=0 measured=0
output_settle 0.2
well >"$E2E_ROOT/before"
for _ in $(seq "$steps"); do
    start=$(output_size)
    e2e_wait_until_quietly '! well | cmp -s - "$E2E_ROOT/before"' 3 || e2e_fail "the piece does not fall"
    output_settle 0.2
    well >"$E2E_ROOT/after"
    step_bytes=$(($(output_size) - start))
    step_needed=$(needed "$E2E_ROOT/before" "$E2E_ROOT/after")
    echo "gravity step: ${step_bytes} bytes sent, ${step_needed} bytes needed"
    sent=$((sent + step_bytes)) wanted=$((wanted + step_needed)) measured=$((measured + 1))
    mv "$E2E_ROOT/after" "$E2E_ROOT/before"
done
awk -v s="$sent" -v w="$wanted" -v n="$measured" 'BEGIN {
    printf "%d steps: %.0f bytes sent per step, %.0f needed: %.2f times\n", n, s / n, w / n, s / w
    if (s >= 4 * w) { print "ABOVE 4 TIMES"; exit 1 } }'
