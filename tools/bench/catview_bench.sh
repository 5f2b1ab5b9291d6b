#!/usr/bin/env bash
# Benchmark of catview with the largest document its format holds (65535
# lines) against the shipped one: time to the first page, End, a search for a
# word that only the last line holds (beside grep -ci over the same plain
# text) and writing the document (beside cat of it). Not a test: it prints
# the figures.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=${BENCH_DIR:-$root/build-bench}
mkdir -p "$work"

# 65535 lines of German text with colour escapes and runs; the word to look
# for stands in the last line only.
word=Zauberwort
source=$work/gross.txt
perl -CS -e '
    for my $n (1 .. 65534) {
        printf "Zeile %05d: ~0AKalmo~07 l\x{e4}sst Steine fallen,    Reihe um Reihe ----------- Ende.\n", $n;
    }
    print "Die letzte Zeile verr\x{e4}t das '"$word"'.\n";' > "$source"

build() {  # DIR DOCUMENT
    cmake -S "$root" -B "$1" -DCMAKE_BUILD_TYPE=Release -DCATVIEW_DOCUMENT="$2" >/dev/null
    cmake --build "$1" -j"$(nproc)" --target catview catview_bench_probe >/dev/null
}
build "$work/shipped" "$root/catview/document/produkte.txt"
build "$work/large" "$source"

now_ns() { local t=${EPOCHREALTIME/[.,]/}; echo "${t}000"; }
# The best wall time of a command over several runs, in milliseconds; its
# output goes to $BEST_OUT (/dev/null when unset).
best_ms() {
    local best="" start took i
    for i in 1 2 3 4 5 6 7 8 9 10 11; do
        start=$(now_ns)
        "$@" >"${BEST_OUT:-/dev/null}"
        took=$(( $(now_ns) - start ))
        if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
    done
    awk -v ns="$best" 'BEGIN { printf "%.3f", ns / 1e6 }'
}

first_shipped=$(best_ms "$work/shipped/bin/catview_bench_probe" first-page)
first_large=$(best_ms "$work/large/bin/catview_bench_probe" first-page)

cd "$work"
phases=$("$work/large/bin/catview_bench_probe" phases "$word")
shipped_phases=$("$work/shipped/bin/catview_bench_probe" phases "$word")
plain=$work/plain.txt
"$work/large/bin/catview_bench_probe" plain-text > "$plain"
grep_ms=$(best_ms grep -ci "$word" "$plain")
cat_ms=$(BEST_OUT=$work/cat-copy.txt best_ms cat "$plain")
true_ms=$(best_ms /bin/true)

value() { echo "${2:-$phases}" | awk -v k="$1" '$1 == k { print $2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "catview benchmark ($(value lines) lines, $(wc -c < "$plain") bytes of plain text)"
echo
echo "time to the first page (process start to the first key wait, headless):"
echo "  shipped document       ${first_shipped} ms"
echo "  65535-line document    ${first_large} ms   ratio $(ratio "$first_large" "$first_shipped")  (target <= 1.5)"
echo
echo "in the viewer (65535 lines, best of 7):"
echo "  start-up and first page $(value first_page_ms) ms   (shipped document $(value first_page_ms "$shipped_phases") ms)"
echo "  End                     $(value end_ms) ms"
echo "  search, hit in the last line $(value search_ms) ms   grep -ci ${grep_ms} ms   ratio $(ratio "$(value search_ms)" "$grep_ms")  (target <= 3)"
echo "  write (T)               $(value write_ms) ms   cat ${cat_ms} ms   ratio $(ratio "$(value write_ms)" "$cat_ms")  (target <= 3)"
echo "  (grep and cat run as processes; starting /bin/true takes ${true_ms} ms)"
