#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Stopped from outside (kill -STOP: a debugger, a suspend tool, a job stopped
# by another program) and continued, each program takes its terminal back in
# every state: raw mode without echo again, and the whole screen drawn anew
# over whatever was written while it stood still. A key then still works.
#   stop_and_continue.sh PATH/TO/kalmo PATH/TO/catview
source "$(dirname "$0")/tmux_lib.sh"
kalmo=$1
catview=$2

# While the program stands still, the shell that has its terminal back sets
# its own modes and writes its own lines, as a shell does with a stopped job.
stop_and_continue() {  # PROGRAM STATE
    local pid tty what=$2
    pid=$(e2e_pid "$1") || e2e_fail "$what: no process for $1"
    tty=$(e2e_tmux display -p -t "$E2E_SESSION" '#{pane_tty}')
    kill -STOP "$pid"
    e2e_wait_until '[ "$(cut -d" " -f3 /proc/'"$pid"'/stat)" = T ]' 5 "$what: the program to stop"
    stty -F "$tty" sane
    printf '\r\n[1]+  Stopped by the test\r\n' >"$tty"
    e2e_wait_for "Stopped by the test"
    kill -CONT "$pid"
    e2e_wait_gone "Stopped by the test" 5
    local modes
    modes=$(stty -a -F "$tty" | e2e_icanon_echo)
    e2e_expect_eq "-icanon -echo " "$modes" "$what: raw mode without echo after continuing"
}

# kalmo: the main menu, a round, the pause menu.
dir=$(mktemp -d "$E2E_ROOT/work.XXXXXX")
write_one_player_settings "$dir/KALMO.DAT"
kalmo_to_menu "$dir" "$kalmo"
stop_and_continue "$kalmo" "main menu"
e2e_keys Enter
e2e_wait_for " 1 Player "
e2e_keys Enter
e2e_wait_for "ESC=pause"
stop_and_continue "$kalmo" "round"
e2e_keys Escape
e2e_wait_for " continue game"
stop_and_continue "$kalmo" "pause menu"
e2e_wait_for " continue game"
e2e_keys Enter
e2e_wait_gone " continue game"

# catview: its page, its search prompt.
e2e_start -- "$catview"
e2e_wait_for "Zle:0001"
stop_and_continue "$catview" "catview's page"
# The stop signal (kill -TSTP, as job control sends it) to a program that no
# shell's job control could continue: the kernel drops it, and the program
# goes on with its terminal.
pid=$(e2e_pid "$catview")
kill -TSTP "$pid"
sleep 0.3
e2e_expect_eq "S" "$(cut -d" " -f3 "/proc/$pid/stat" | tr R S)" "catview goes on after the stop signal"
e2e_wait_for "Zle:0001"
tty=$(e2e_tmux display -p -t "$E2E_SESSION" '#{pane_tty}')
e2e_expect_eq "-icanon -echo " "$(stty -a -F "$tty" | e2e_icanon_echo)" "raw mode without echo after the stop signal"
e2e_wait_for "Zle:0001"
e2e_keys PgDn
e2e_wait_for "Zle:0023"
e2e_keys s
e2e_wait_for "Suche : "
stop_and_continue "$catview" "the search prompt"
e2e_wait_for "Suche : "
e2e_type "kalmo"
e2e_wait_for "Suche : kalmo"
e2e_keys Enter
e2e_wait_gone "Suche : "
e2e_keys Escape
e2e_wait_exit
e2e_expect_eq 36 "$E2E_EXIT_CODE" "catview's exit code"

# The stop signal to a job of an interactive shell: the shell gets its normal
# screen back before the program stops, and `fg` gives the program its own.
e2e_start -- bash --norc --noprofile -i
e2e_type "PS1='$ '; $(printf '%q' "$catview")"
e2e_keys Enter
e2e_wait_for "Zle:0001"
pid=$(e2e_pid "$catview")
kill -TSTP "$pid"
e2e_wait_until '[ "$(cut -d" " -f3 /proc/'"$pid"'/stat)" = T ]' 5 "the job to stop"
e2e_wait_for "Stopped"
e2e_wait_gone "Zle:0001"
e2e_type "fg"
e2e_keys Enter
e2e_wait_for "Zle:0001"
e2e_keys PgDn
e2e_wait_for "Zle:0023"
e2e_done
