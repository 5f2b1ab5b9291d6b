#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# A page in headless Chromium, served from the pages folder on 127.0.0.1.
# For catview, the download of T is compared with the file that the terminal
# version writes.
#   web_pages.sh <kalmo|catview> <pages folder> <web_expected_frame> <font> [catview]
source "$(dirname "$0")/../../need_tools.sh"
need_tools emcc node chromium python3
source "$(dirname "$0")/../tmux_lib.sh"
program=$1 pages=$2 expected=$3 font=$4
here=$(cd "$(dirname "$0")" && pwd)
site=$pages/site
[ -f "$site/$program.html" ] || e2e_fail "no $site/$program.html: build the pages first"

# The site as make serve-web serves it, on a free port chosen by the server.
python3 -u "$here/../../../tools/serve_site.py" "$site" 0 > "$E2E_ROOT/server.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; e2e_cleanup' EXIT
e2e_wait_until 'grep -q "port [0-9]*" "$E2E_ROOT/server.log"' 10 "the page server"
port=$(sed -n 's/.* port \([0-9]*\).*/\1/p' "$E2E_ROOT/server.log" | head -n 1)

out=$E2E_ROOT/out
mkdir -p "$out"
node --experimental-websocket "$here/pages_test.mjs" "$program" "http://127.0.0.1:$port" \
    "$expected" "$font" "$out" || E2E_FAILURES=$((E2E_FAILURES + 1))
node --experimental-websocket "$here/page_features_test.mjs" "$program" "http://127.0.0.1:$port" \
    "$(realpath "$site")" "$expected" "$font" "$out" || E2E_FAILURES=$((E2E_FAILURES + 1))
# Screenshots stay where a person can look at them.
if [ -n "${WEB_SCREENSHOTS:-}" ]; then
    mkdir -p "$WEB_SCREENSHOTS" && cp "$out"/*.png "$WEB_SCREENSHOTS"/
fi

if [ "$program" = catview ] && [ $# -ge 5 ]; then
    e2e_start -- "$5"
    e2e_wait_for "Zle:0001"
    e2e_keys t
    e2e_wait_until '[ -f "$E2E_WORKDIR/PRODUKTE.TXT" ]' 10 "PRODUKTE.TXT from the terminal version"
    e2e_wait_for "Zle:0001"
    if cmp "$E2E_WORKDIR/PRODUKTE.TXT" "$out/downloads/PRODUKTE.TXT"; then
        echo "ok: the download has the bytes the terminal version writes"
    else
        e2e_expect_eq "same bytes" "different bytes" "the download against the terminal's PRODUKTE.TXT"
    fi
fi
e2e_done
