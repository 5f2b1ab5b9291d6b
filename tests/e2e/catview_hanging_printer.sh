#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# catview with a print spooler that never reads: D fails once the spooler
# has taken nothing for ten seconds, the spooler is ended, and an Esc typed
# meanwhile ends the viewer within a second of that.
source "$(dirname "$0")/tmux_lib.sh"
catview=$1
bin=$(mktemp -d "$E2E_ROOT/bin.XXXXXX")
cat > "$bin/lp" <<SCRIPT
#!/bin/sh
echo \$\$ > "$E2E_ROOT/lp.pid"
exec sleep 600
SCRIPT
chmod +x "$bin/lp"

e2e_start -- env "PATH=$bin:$PATH" "$catview"
e2e_wait_for "Zle:0001"
started=$(date +%s%N)
e2e_keys d Escape
e2e_wait_exit 15
took=$((($(date +%s%N) - started) / 1000000))
e2e_expect_eq 36 "$E2E_EXIT_CODE" "exit code"
[ -s "$E2E_ROOT/lp.pid" ] || e2e_fail "the spooler was never started"
if [ "$took" -lt 10000 ] || [ "$took" -ge 11000 ]; then
    e2e_fail "Esc was answered after $took ms, not within a second of the 10 s timeout"
fi
lp=$(cat "$E2E_ROOT/lp.pid")
state=$(awk '{ print $3 }' "/proc/$lp/stat" 2>/dev/null)
[ -z "$state" ] || [ "$state" = Z ] || e2e_fail "the spooler $lp still runs (state $state)"
e2e_expect_contains "$(e2e_row 1)" "Produktinformationen" "the last page stays"
e2e_done
