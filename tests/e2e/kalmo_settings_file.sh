#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# kalmo stores a speed chosen in the menu in KALMO.DAT and shows it again at
# the next start in the same working folder.
source "$(dirname "$0")/tmux_lib.sh"
kalmo=$1

e2e_start -- "$kalmo"
work=$E2E_WORKDIR
e2e_wait_for "█"
e2e_keys Space
e2e_wait_for " speed:  0"
e2e_keys p
e2e_wait_for "ESC=cancel"
e2e_keys 7
e2e_wait_for " speed:  7"
e2e_wait_gone "ESC=cancel"
e2e_keys q
e2e_wait_exit
e2e_expect_eq 0 "$E2E_EXIT_CODE" "exit code of the first run"

# 32 empty key slots, speed 7; garbage and punishment were never written.
bytes=$(od -An -v -tu1 "$work/KALMO.DAT" | tr -s ' \n' ' ')
expected=" $(printf '0 %.0s' $(seq 32))7 "
e2e_expect_eq "$expected" "$bytes" "bytes of KALMO.DAT"

e2e_start -d "$work" -- "$kalmo"
e2e_wait_for "█"
e2e_keys Space
e2e_wait_for "start new game"
e2e_expect_eq " speed:  7        " "$(e2e_text 31 12 18)" "the speed at the second start"
e2e_keys p
e2e_wait_for "ESC=cancel"
e2e_expect_eq "fg=7 bg=0" "$(e2e_style 38 13)" "the value list opens on 7"
e2e_keys Escape
e2e_wait_gone "ESC=cancel"
e2e_keys q
e2e_wait_exit
e2e_expect_eq 0 "$E2E_EXIT_CODE" "exit code of the second run"
e2e_done
