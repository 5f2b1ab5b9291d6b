#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Ended by any signal whose default action ends it, the game leaves the
# terminal usable (canonical mode and echo back for the next program) with its
# last screen on it, and ends as that signal ends a process. A terminal that
# goes away under it ends it the same way, as a hang-up.
source "$(dirname "$0")/tmux_lib.sh"
kalmo=$1

# SIGXFSZ is left out: a file-size limit is for the score save to meet.
signals="HUP INT QUIT ILL TRAP ABRT BUS FPE USR1 SEGV USR2 PIPE ALRM TERM STKFLT XCPU
         VTALRM PROF IO PWR SYS RTMIN RTMAX"
for signal in $signals; do
    # No core files in the working folder from the signals that dump one.
    e2e_start -- sh -c 'ulimit -c 0; "$1"; echo $? > code; stty -a > stty' sh "$kalmo"
    e2e_wait_for "████████"
    pid=$(e2e_pid "$kalmo") || e2e_fail "no process for $kalmo"
    kill -s "$signal" "$pid"
    e2e_wait_exit
    modes=$(e2e_icanon_echo <"$E2E_WORKDIR/stty")
    e2e_expect_eq "icanon echo " "$modes" "SIG$signal: canonical mode and echo restored"
    e2e_expect_eq "$((128 + $(kill -l "$signal")))" "$(cat "$E2E_WORKDIR/code")" "SIG$signal: ended by the signal"
    e2e_expect_contains "$(e2e_screen)" "████████" "SIG$signal: the last screen stays"
done

# In a session of its own the game gets no hang-up when the pane closes: it
# must notice the end of its input, and end rather than spin.
e2e_start -- setsid "$kalmo"
e2e_wait_for "████████"
pid=$(pgrep -n -f "^$kalmo\$") || e2e_fail "no process for $kalmo"
e2e_tmux kill-pane -t "$E2E_SESSION"
e2e_wait_until '[ ! -e "/proc/$pid" ] || [ "$(cut -d" " -f3 "/proc/$pid/stat")" = Z ]' 2 \
    "the game to end with its terminal"
e2e_done
