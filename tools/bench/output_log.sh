# SPDX-License-Identifier: GPL-2.0-or-later
# The terminal output of a program recorded with script(1) into $log, for the
# byte-counting benchmarks. Source it after tmux_lib.sh.
# shellcheck shell=bash
log="$E2E_ROOT/output.log"

output_size() { stat -c %s "$log"; }

# Waits until the output has stopped growing for INTERVAL seconds (0.3).
output_settle() {
    local interval=${1:-0.3} last=-1 now
    now=$(output_size)
    while [ "$now" != "$last" ]; do
        last=$now
        sleep "$interval"
        now=$(output_size)
    done
}
