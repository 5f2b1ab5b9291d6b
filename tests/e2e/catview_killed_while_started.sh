#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# catview ended by a signal while a program it started runs: that program's
# process group gets the signal first, as a shell passes a hang-up on to its
# jobs, and catview ends by the signal with the terminal's modes restored.
# Over the menu program's screen it draws nothing; the spooler, which has no
# screen, does not outlive it.
#   catview_killed_while_started.sh PATH/TO/catview
source "$(dirname "$0")/tmux_lib.sh"
catview=$1
bin=$(mktemp -d "$E2E_ROOT/bin.XXXXXX")
# Both stand-ins wait in a program of their own (sleep): only a signal to the
# whole group ends it, so that the trap can note which signal came.
for program in SHOWMENU lp; do
    cat >"$bin/$program" <<SCRIPT
#!/bin/sh
[ $program = lp ] || printf '\033[H\033[2JDas Menü läuft\n'
echo \$\$ > "$E2E_ROOT/$program-started"
for signal in HUP INT TERM; do trap "echo \$signal > '$E2E_ROOT/$program-got'; exit 3" \$signal; done
sleep 300
SCRIPT
    chmod +x "$bin/$program"
done

run_case() {  # SIGNAL KEY PROGRAM
    local signal=$1 key=$2 program=$3 what="SIG$1 during $3"
    rm -f "$E2E_ROOT/$program-started" "$E2E_ROOT/$program-got"
    e2e_start -- env "PATH=$bin:$PATH" sh -c '"$1"; echo $? > code; stty -a > stty' sh "$catview"
    e2e_wait_for "Zle:0001"
    e2e_keys "$key"
    e2e_wait_until '[ -s "$E2E_ROOT/$program-started" ]' 10 "$what: the program to start"
    started=$(cat "$E2E_ROOT/$program-started")
    [ "$program" = lp ] || e2e_wait_for "Das Menü läuft"
    sleep 0.2
    local pid
    pid=$(e2e_pid "$catview") || e2e_fail "$what: no process for $catview"
    kill -s "$signal" "$pid"
    e2e_wait_exit
    e2e_expect_eq "$((128 + $(kill -l "$signal")))" "$(cat "$E2E_WORKDIR/code")" "$what: catview ended by the signal"
    e2e_wait_until_quietly '[ -s "$E2E_ROOT/$program-got" ]' 5
    e2e_expect_eq "$signal" "$(cat "$E2E_ROOT/$program-got" 2>/dev/null)" "$what: the program's group got the signal"
    local modes
    modes=$(e2e_icanon_echo <"$E2E_WORKDIR/stty")
    e2e_expect_eq "icanon echo " "$modes" "$what: canonical mode and echo restored"
    if [ "$program" = lp ]; then
        e2e_expect_contains "$(e2e_screen)" "Zle:0001" "$what: catview's last page stays"
    else
        e2e_expect_contains "$(e2e_screen)" "Das Menü läuft" "$what: the menu program's screen stays"
        case "$(e2e_screen)" in
            *Zle:*) e2e_expect_eq "" "catview's status row" "$what: nothing drawn over the menu program" ;;
        esac
    fi
    # A stand-in that outlived catview (the fault this test looks for) goes now.
    local group
    group=$(ps -o pgid= -p "$started" | tr -d ' ')
    [ -z "$group" ] || kill -- "-$group" 2>/dev/null
}

for signal in TERM HUP INT; do
    run_case "$signal" m SHOWMENU
    run_case "$signal" d lp
done
e2e_done
