#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Benchmark of catview with the largest document its format holds (65535
# lines) against the tools it competes with, over the same text, in one run:
# every figure is a whole process, the median of 21 runs, each side measured
# right after the other. Search and first pages are judged on CPU time, the
# figure a busy machine disturbs least; writing on wall time, as both sides
# wait alike for the file system. Both sides of the write overwrite their
# own output of the run before, in a folder that the benchmark keeps: cat
# empties the file that is opened as its standard output, catview the file
# it creates (its standard output, unused, is /dev/null). So each pays for
# dropping its old 5 MB and for writing the new, and neither for the other's
# file or for making or removing a folder. Targets:
#   a failed search within 2 times grep -ci, for a word that only some
#     lines' letters could make and for one that every line's could;
#   writing the document (T) within 2 times cat of it into a file;
#   the first page on a terminal within 1.5 times that of less, and that
#     of the large document within 1.5 times that of the shipped one.
#   tools/bench/catview_bench.sh [BUILD]   (the large document's build goes
#                                           to BUILD/bench, BUILD is build)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build}")
work=$build/bench
mkdir -p "$work"
runs=21
source "$root/tools/bench/bench_lib.sh"
command -v less >/dev/null || { echo "less is needed (Debian: apt-get install less)"; exit 1; }

# 65535 lines of German text with colour escapes and runs; the last line
# holds a word that no other does.
source=$work/gross.txt
perl -CS -e '
    for my $n (1 .. 65534) {
        printf "Zeile %05d: ~0AKalmo~07 l\x{e4}sst Steine fallen,    Reihe um Reihe ----------- Ende.\n", $n;
    }
    print "Die letzte Zeile verr\x{e4}t das Zauberwort.\n";' > "$source"

# The shipped document's probe is the main build's; the large document gets
# a build of its own, terminal program included.
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target catview_bench_probe run_times \
    first_screen_probe >/dev/null
cmake -S "$root" -B "$work/large" -DCMAKE_BUILD_TYPE=Release -DCATVIEW_DOCUMENT="$source" >/dev/null
cmake --build "$work/large" -j"${JOBS:-$(nproc)}" --target catview_bench_probe catview >/dev/null
shipped=$build/bin/catview_bench_probe
large=$work/large/bin/catview_bench_probe
run_times=$build/bin/run_times
first_screen=$build/bin/first_screen_probe

cd "$work"
plain=$work/plain.txt
"$large" plain-text >"$plain"

# Medians of the lines "a VALUE" and "b VALUE" on standard input, as "A B".
medians() {
    sort -k1,1 -k2,2n |
        awk '{ v[$1, ++n[$1]] = $2 } END { print v["a", int((n["a"] + 1) / 2)], v["b", int((n["b"] + 1) / 2)] }'
}
# FIGURE (wall_ms or cpu_ms) of two commands (each one string, split at its
# blanks) run in turns $runs times, the output of each to its own file
# (standard output is made anew for every run): "A B".
side_by_side() {  # FIGURE OUTPUT_A OUTPUT_B "COMMAND A" "COMMAND B"
    for _ in $(seq "$runs"); do
        # shellcheck disable=SC2086
        echo "a $("$run_times" 1 "$2" -- $4)"
        # shellcheck disable=SC2086
        echo "b $("$run_times" 1 "$3" -- $5)"
    done | sed -n "s/^\([ab]\) .*$1=\([0-9.]*\).*/\1 \2/p" | medians
}
# The CPU time from exec to the first screen on a terminal (all a process
# uses until it waits for a key), the same way.
first_screens() {  # "COMMAND A" "COMMAND B"
    local side command
    for _ in $(seq "$runs"); do
        for side in a b; do
            command=$1
            [ "$side" = a ] || command=$2
            # shellcheck disable=SC2086
            echo "$side $(env TERM=xterm-256color LANG=C.UTF-8 LESSHISTFILE=- \
                "$first_screen" 200 -- $command | sed -n 's/.* cpu_ms=\([0-9.]*\).*/\1/p')"
        done
    done | medians
}

# A word with a letter (w) that only the last line holds, and one of letters
# that every line holds, so that the search must decode every line.
rare=Wunderwort common=Steinreihe
read -r search_rare grep_rare <<<"$(side_by_side cpu_ms /dev/null /dev/null "$large search $rare" \
    "grep -ci $rare $plain")"
read -r search_common grep_common <<<"$(side_by_side cpu_ms /dev/null /dev/null "$large search $common" \
    "grep -ci $common $plain")"
written=$work/write
mkdir -p "$written"
write_sides=(/dev/null "$work/cat-copy.txt" "$large write $written" "cat $plain")
read -r write_ms cat_ms <<<"$(side_by_side wall_ms "${write_sides[@]}")"
read -r write_cpu cat_cpu <<<"$(side_by_side cpu_ms "${write_sides[@]}")"
# The batches of the write hold the records line by line, byte for byte.
cmp -s "$written/PRODUKTE.TXT" "$plain" || { echo "catview wrote other bytes than $plain"; exit 1; }
read -r first_large first_shipped <<<"$(side_by_side cpu_ms /dev/null /dev/null "$large first-page" \
    "$shipped first-page")"
read -r terminal_catview terminal_less <<<"$(first_screens "$work/large/bin/catview" "less $plain")"

echo "catview benchmark: 65535 lines, $(wc -c <"$plain") bytes of plain text, whole processes, median of $runs"
echo "  failed search for $rare: catview ${search_rare} ms CPU, grep -ci ${grep_rare} ms"
echo "  failed search for $common: catview ${search_common} ms CPU, grep -ci ${grep_common} ms"
echo "  write: catview (T) ${write_ms} ms (${write_cpu} ms CPU), cat > file ${cat_ms} ms (${cat_cpu} ms CPU)"
echo "  first page on a terminal: catview ${terminal_catview} ms CPU, less ${terminal_less} ms"
echo "  first page, headless: shipped document ${first_shipped} ms CPU, 65535 lines ${first_large} ms"
status=0
bench_verdict "$(bench_ratio "$search_rare" "$grep_rare")" "<=" 2 "times grep -ci" \
    "failed search, a rare letter" || status=1
bench_verdict "$(bench_ratio "$search_common" "$grep_common")" "<=" 2 "times grep -ci" \
    "failed search, common letters" || status=1
bench_verdict "$(bench_ratio "$write_ms" "$cat_ms")" "<=" 2 "times cat > file" "write" || status=1
bench_verdict "$(bench_ratio "$terminal_catview" "$terminal_less")" "<=" 1.5 "times less" \
    "first page on a terminal" || status=1
bench_verdict "$(bench_ratio "$first_large" "$first_shipped")" "<=" 1.5 \
    "times the shipped document's" "first page of 65535 lines" || status=1
exit "$status"
