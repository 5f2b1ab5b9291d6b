#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The browser pages: the size of each page's files gzip-compressed, the time
# from a page's navigation to its first complete screen drawn, and the CPU of
# a waiting page over some seconds in headless Chromium, beside an empty
# page's and that of a page that only blinks a cursor, the least a blinking
# cursor costs there (each in a browser of its own, past its first half
# minute: about four minutes in all). Compares them with the targets and
# exits non-zero when one is missed: a page without a blinking cursor within
# 1 % of a core of the empty page, catview's within 1 % of the blinking one.
#   tools/bench/web_page.sh [BUILD] [SECONDS]
# Needs the native build (for the expected frames) and `make web` done.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$root/build}")
seconds=${2:-10}
pages=$build/web/site
for file in "$pages/kalmo.html" "$build/bin/web_expected_frame"; do
    [ -e "$file" ] || { echo "no $file: run make build and make web first" >&2; exit 2; }
done
font=$(sed -n 's/^KALMO_CONSOLE_FONT:FILEPATH=//p' "$build/CMakeCache.txt")
scratch=$(mktemp -d)
trap 'kill $server 2>/dev/null; rm -rf "$scratch"' EXIT

# The page sizes, font and default files included (they are in the .js), with
# the script and style the pages share.
declare -A size_kb
for program in kalmo catview; do
    bytes=0
    for file in "$pages/$program".{html,js,wasm} "$pages"/page.{js,css}; do
        bytes=$((bytes + $(gzip -9c "$file" | wc -c)))
    done
    size_kb[$program]=$(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 1024 }')
done

# Served compressed, as make serve-web does.
python3 -u "$root/tools/serve_site.py" "$pages" 0 > "$scratch/server.log" 2>&1 &
server=$!
for _ in $(seq 100); do grep -q "port [0-9]*" "$scratch/server.log" && break; sleep 0.1; done
port=$(sed -n 's/.* port \([0-9]*\).*/\1/p' "$scratch/server.log" | head -n 1)
figures=$(node --experimental-websocket "$root/tools/bench/web_page.mjs" "http://127.0.0.1:$port" \
          "$build/bin/web_expected_frame" "$font" "$seconds" "$scratch")
figure() { node -e "console.log(JSON.parse(process.argv[1])['$1'].toFixed(2))" "$figures"; }

printf '%-44s %10s\n' "figure" "value"
printf '%-44s %10s\n' "kalmo page, gzip (KB)" "${size_kb[kalmo]}"
printf '%-44s %10s\n' "catview page, gzip (KB)" "${size_kb[catview]}"
printf '%-44s %10s\n' "kalmo: navigation to the title drawn (ms)" "$(figure kalmo_first_screen_ms)"
printf '%-44s %10s\n' "catview: navigation to the first page (ms)" "$(figure catview_first_screen_ms)"
printf '%-44s %10s\n' "empty page, CPU over ${seconds} s (% of a core)" "$(figure empty_page_cpu_percent)"
printf '%-44s %10s\n' "kalmo title, CPU (% of a core)" "$(figure kalmo_title_cpu_percent)"
printf '%-44s %10s\n' "kalmo menu, CPU (% of a core)" "$(figure kalmo_menu_cpu_percent)"
printf '%-44s %10s\n' "catview, CPU (% of a core)" "$(figure catview_cpu_percent)"
printf '%-44s %10s\n' "a page that only blinks a cursor, CPU (%)" "$(figure blink_page_cpu_percent)"

# Each waiting page's CPU beyond the empty page's, and the size, against
# their targets; the figure and the target come last.
short=0
check() {  # NAME FIGURE TARGET (the figure must stay below it)
    if awk -v f="$2" -v t="$3" 'BEGIN { exit !(f < t) }'; then
        echo "ok: $1 $2 < $3"
    else
        echo "SHORT: $1 $2, target < $3"
        short=1
    fi
}
empty=$(figure empty_page_cpu_percent)
over() { awk -v a="$1" -v b="$empty" 'BEGIN { printf "%.2f", a - b }'; }
check "kalmo page gzip KB" "${size_kb[kalmo]}" 400
check "kalmo first screen ms" "$(figure kalmo_first_screen_ms)" 500
check "kalmo title CPU % over the empty page" "$(over "$(figure kalmo_title_cpu_percent)")" 1
check "kalmo menu CPU % over the empty page" "$(over "$(figure kalmo_menu_cpu_percent)")" 1
# catview shows a blinking cursor, which no page here shows for less than the
# page that does nothing but blink one: that page, measured in the same run,
# is what catview's page is judged against.
echo "for comparison: catview CPU % over the empty page: $(over "$(figure catview_cpu_percent)")"
check "catview CPU % over the page that only blinks a cursor" \
    "$(awk -v a="$(figure catview_cpu_percent)" -v b="$(figure blink_page_cpu_percent)" \
       'BEGIN { printf "%.2f", a - b }')" 1
exit $short
