#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Keys typed on the terminal reach the game as the PC keystrokes: bound in
# the define-keys screen and saved, each shows up in KALMO.DAT as its key
# slot (character and zero, or zero and scan code).
source "$(dirname "$0")/tmux_lib.sh"
kalmo=$1

# Each round binds the keys of the players named, four per player, and then
# expects the 16 slots of the file. "hex:" sends raw bytes.
rounds=(
    "1: Up Down Left Right | 2: Home End PPage NPage | 3: IC DC F1 F10 | 4: S-F1 C-F5 M-F10 M-x"
    # The game reads the keys as the older PC keyboard had them: what it had
    # no code for (F12, Ctrl+Up, Alt+Backspace) is dropped, and the next key
    # is bound. Alt+Space is the space bar, not Esc and a space.
    "1: Enter Tab BSpace Space | 2: C-c C-s C-z C-q | 3: a Q 7 ä | 4: F12 S-F10 C-Up KP8 M-BSpace C-Left M-Space"
    # Control sequences the game cannot know (a focus report, an unknown
    # CSI) are dropped: no Esc, no text. Ctrl+Space sends NUL.
    "1: hex:1b5b49 hex:1b5b39397e z M-1 KP5 F11 C-Space"
)
slots=(
    "00 48 00 50 00 4b 00 4d 00 47 00 4f 00 49 00 51 00 52 00 53 00 3b 00 44 00 54 00 62 00 71 00 2d"
    "0d 00 09 00 08 00 20 00 03 00 13 00 1a 00 11 00 61 00 51 00 37 00 84 00 00 5d 38 00 00 73 20 00"
    "7a 00 00 78 35 00 20 00 03 00 13 00 1a 00 11 00 61 00 51 00 37 00 84 00 00 5d 38 00 00 73 20 00"
)

send_bytes() {  # HEX: raw bytes, two digits each, e.g. 1b5b49
    local hex=$1 bytes=()
    while [ -n "$hex" ]; do
        bytes+=("${hex:0:2}")
        hex=${hex:2}
    done
    e2e_keys -H "${bytes[@]}"
}

send_key() {
    case "$1" in
        hex:*) send_bytes "${1#hex:}" ;;
        ä) e2e_type "$1" ;;
        *) e2e_keys "$1" ;;
    esac
}

e2e_start -- "$kalmo"
e2e_wait_for "████████"
e2e_keys Space
e2e_wait_for "define keys"
for r in "${!rounds[@]}"; do
    e2e_keys d
    e2e_wait_for " Player 1 "
    IFS='|' read -r -a groups <<<"${rounds[$r]}"
    for group in "${groups[@]}"; do
        player=$(echo "${group%%:*}" | tr -d ' ')
        e2e_keys "$player"
        e2e_wait_for "move to the left"
        for key in ${group#*:}; do send_key "$key"; done
        e2e_wait_gone "move to the left"
    done
    e2e_keys Escape
    e2e_wait_for "start new game"
    e2e_wait_until '[ -f "$E2E_WORKDIR/KALMO.DAT" ]' 5 "KALMO.DAT"
    saved=$(od -An -tx1 -N32 "$E2E_WORKDIR/KALMO.DAT" | tr -s ' \n' ' ')
    e2e_expect_eq " ${slots[$r]} " "$saved" "key slots after binding: ${rounds[$r]}"
done
e2e_keys q
e2e_wait_exit
e2e_expect_eq 0 "$E2E_EXIT_CODE" "exit code"
e2e_done
