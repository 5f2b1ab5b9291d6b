#!/usr/bin/perl
# SPDX-License-Identifier: GPL-2.0-or-later
# The style of one cell of a screen captured with `tmux capture-pane -p -e`.
#   sgr_cell_style.pl COLUMN ROW < capture
# tmux writes only the SGR changes from one cell to the next, so the state is
# tracked from the top. Prints "fg=F bg=B" and the attributes set (bold,
# underline, blink, reverse); F and B are 0-15 for the 16 colours, a 256-colour
# index, "R,G,B" for direct colour, or "d" for the terminal's default.
use strict;
use warnings;
binmode STDIN, ':encoding(UTF-8)';

my ($want_col, $want_row) = @ARGV;
my %s;
sub reset_state { %s = (fg => "d", bg => "d", bold => 0, underline => 0, blink => 0, reverse => 0) }

sub apply_sgr {
    my @p = split /[;:]/, ($_[0] eq "" ? "0" : $_[0]);
    while (@p) {
        my $c = shift @p;
        $c = 0 if $c eq "";
        if ($c == 0) { reset_state() }
        elsif ($c == 1) { $s{bold} = 1 } elsif ($c == 22) { $s{bold} = 0 }
        elsif ($c == 4) { $s{underline} = 1 } elsif ($c == 24) { $s{underline} = 0 }
        elsif ($c == 5) { $s{blink} = 1 } elsif ($c == 25) { $s{blink} = 0 }
        elsif ($c == 7) { $s{reverse} = 1 } elsif ($c == 27) { $s{reverse} = 0 }
        elsif ($c >= 30 && $c <= 37) { $s{fg} = $c - 30 } elsif ($c == 39) { $s{fg} = "d" }
        elsif ($c >= 40 && $c <= 47) { $s{bg} = $c - 40 } elsif ($c == 49) { $s{bg} = "d" }
        elsif ($c >= 90 && $c <= 97) { $s{fg} = $c - 82 }
        elsif ($c >= 100 && $c <= 107) { $s{bg} = $c - 92 }
        elsif ($c == 38 || $c == 48) {
            my $mode = shift @p // 0;
            my $v = $mode == 5 ? shift @p : join ",", splice(@p, 0, 3);
            $s{$c == 38 ? "fg" : "bg"} = $v;
        }
    }
}

reset_state();
my $row = 0;
while (my $line = <STDIN>) {
    chomp $line;
    $row++;
    my $col = 0;
    while (length $line) {
        if ($line =~ s/^\e\[([0-9;:]*)m//) {
            apply_sgr($1);
        } elsif ($line =~ s/^\e[^a-zA-Z]*[a-zA-Z]//) {
            # other control sequences move nothing in a capture
        } else {
            $line =~ s/^(.)//s;
            $col++;
            if ($row == $want_row && $col == $want_col) {
                my $out = "fg=$s{fg} bg=$s{bg}";
                $out .= " $_" for grep { $s{$_} } qw(bold underline blink reverse);
                print "$out\n";
                exit 0;
            }
        }
    }
}
# Beyond the text of a row: a blank in the default style.
print "fg=d bg=d\n";
