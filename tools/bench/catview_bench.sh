#!/usr/bin/env bash
# Benchmark of catview with the largest document its format holds (65535
# lines) against the shipped one. Every side is timed the same way: a whole
# process, the median of several runs. Targets: the first page of the large
# document within 1.5 times that of the shipped one; a search for a word that
# only the last line holds within 3 times grep -ci over the same plain text;
# writing the document (T) within 3 times cat of it into a file.
#   tools/bench/catview_bench.sh    (builds into $BENCH_DIR, build-bench)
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
    cmake --build "$1" -j"${JOBS:-$(nproc)}" --target catview_bench_probe >/dev/null
}
build "$work/shipped" "$root/catview/document/produkte.txt"
build "$work/large" "$source"
shipped=$work/shipped/bin/catview_bench_probe
large=$work/large/bin/catview_bench_probe

now_ns() { local t=${EPOCHREALTIME/[.,]/}; echo "${t}000"; }
# The median wall time of a command over 11 runs, in milliseconds; its
# output goes to $OUT (/dev/null when unset).
median_ms() {
    local start i
    for i in $(seq 11); do
        start=$(now_ns)
        "$@" >"${OUT:-/dev/null}"
        echo $(($(now_ns) - start))
    done | sort -n | awk '{ t[NR] = $1 } END { printf "%.3f", t[(NR + 1) / 2] / 1e6 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

cd "$work"
plain=$work/plain.txt
"$large" plain-text >"$plain"
first_shipped=$(median_ms "$shipped" first-page)
first_large=$(median_ms "$large" first-page)
search_ms=$(median_ms "$large" search "$word")
grep_ms=$(median_ms grep -ci "$word" "$plain")
write_ms=$(median_ms "$large" write)
cat_ms=$(OUT=$work/cat-copy.txt median_ms cat "$plain")

echo "catview benchmark: 65535 lines, $(wc -c <"$plain") bytes of plain text, whole processes, median of 11"
echo "  first page: shipped document ${first_shipped} ms, 65535 lines ${first_large} ms"
echo "  search, hit in the last line: catview ${search_ms} ms, grep -ci ${grep_ms} ms"
echo "  write: catview (T) ${write_ms} ms, cat ${cat_ms} ms"
status=0
source "$root/tools/bench/bench_lib.sh"
bench_verdict "$(ratio "$first_large" "$first_shipped")" "<=" 1.5 "times the shipped document's" \
    "first page of 65535 lines" || status=1
bench_verdict "$(ratio "$search_ms" "$grep_ms")" "<=" 3 "times grep -ci" "search" || status=1
bench_verdict "$(ratio "$write_ms" "$cat_ms")" "<=" 3 "times cat" "write" || status=1
exit "$status"
