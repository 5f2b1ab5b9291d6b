#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# catview's outside commands: T writes PRODUKTE.TXT, D prints through a
# stand-in spooler, M runs a stand-in SHOWMENU and comes back.
source "$(dirname "$0")/tmux_lib.sh"
catview=$1
lines=$(wc -l < "$2")
bin=$(mktemp -d "$E2E_ROOT/bin.XXXXXX")
cat > "$bin/SHOWMENU" <<SCRIPT
#!/bin/sh
echo "Das Menü läuft"
echo ran > "$E2E_ROOT/menu-ran"
sleep 1
SCRIPT
cat > "$bin/lp" <<SCRIPT
#!/bin/sh
cat > "$E2E_ROOT/printed"
SCRIPT
chmod +x "$bin/SHOWMENU" "$bin/lp"

e2e_start -- env "PATH=$bin:$PATH" "$catview"
e2e_wait_for "Zle:0001"

e2e_keys t
e2e_wait_until '[ -f "$E2E_WORKDIR/PRODUKTE.TXT" ]' 10 "PRODUKTE.TXT"
e2e_wait_for "Zle:0001"
written=$E2E_WORKDIR/PRODUKTE.TXT
e2e_expect_eq "$lines" "$(grep -c $'\r$' "$written")" "one CR LF record per line"
e2e_expect_eq "$lines" "$(wc -l < "$written")" "no other line ends"
e2e_expect_eq 0 "$(grep -c '~' "$written")" "no escapes in the plain text"

e2e_keys d
e2e_wait_until '[ -s "$E2E_ROOT/printed" ] && [ "$(tail -c 1 "$E2E_ROOT/printed" | od -An -c | tr -d " ")" = "\f" ]' 10 "the printed job"
e2e_expect_eq "$lines" "$(grep -c $'\r$' "$E2E_ROOT/printed")" "every line printed"
e2e_expect_contains "$(head -c 200 "$E2E_ROOT/printed")" "~07" "printed as stored"

e2e_keys PgDn m
e2e_wait_for "Das Menü läuft"
e2e_wait_for "Zle:0023"
e2e_expect_eq ran "$(cat "$E2E_ROOT/menu-ran")" "SHOWMENU ran"
e2e_expect_contains "$(e2e_row 1)" "Produktinformationen" "redrawn after the menu"

e2e_keys Escape
e2e_wait_exit
e2e_expect_eq 36 "$E2E_EXIT_CODE" "exit code"
e2e_done
