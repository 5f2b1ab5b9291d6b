#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# catview in a window under Xvfb: the first page and the contents list look
# as the renderer draws them; Ctrl+I (a key of its own, not Tab) opens the
# contents; M says that it needs the terminal version; AltGr types on a
# German layout; a virtual pad scrolls; Esc ends with 36 once the last page
# has been seen.
#   catview_window.sh CATVIEW-WINDOW WINDOW-FRAME-TOOL X11-CLOSE-WINDOW FONT
catview=$1
WIN_TOOL=$2
WIN_CLOSER=$3
WIN_FONT=$4
source "$(dirname "$0")/window_lib.sh"
notice="Starting another program needs the terminal version."

# A font named that is no font ends the start at once, with the reason; a
# FIFO there does not hold it up.
mkfifo "$E2E_ROOT/fifo"
message=$(cd "$E2E_ROOT" && KALMO_FONT=$E2E_ROOT/fifo timeout 5 "$catview" 2>&1)
code=$?
e2e_expect_eq "1 $(basename "$catview"): cannot read the font $E2E_ROOT/fifo: not a regular file" \
    "$code $message" "KALMO_FONT names a FIFO"

pads=$E2E_ROOT/pads
mkfifo "$pads"
win_start -- env PC_WINDOW_PADS="$pads" "$catview"
win_wait_for "Produktinformationen"
win_wait_for "Esc=Ende"
win_check_screenshot viewer
# Blink phases of the cursor draw its cell alone; the window must still show
# the whole frame as the renderer draws it.
sleep 0.7
win_check_screenshot viewer-after-blinks

win_keys ctrl+i
win_wait_for "1. Überblick"
win_check_screenshot contents
win_keys Escape
win_wait_gone "1. Überblick"

win_keys m
win_wait_for "$notice"
win_check_screenshot menu-notice
win_keys Return
win_wait_gone "$notice"
e2e_expect_eq "" "$(ls "$WIN_WORKDIR")" "nothing was started or written"

# AltGr through a German layout types the characters that layout puts on it.
setxkbmap -display "$DISPLAY" de || e2e_fail "setxkbmap de failed"
win_keys s
win_wait_for "Suche : "
win_keys ISO_Level3_Shift+q ISO_Level3_Shift+8 ISO_Level3_Shift+9
win_wait_for "Suche : @[]·"
win_keys Return
win_wait_gone "Suche : "

# A pad scrolls: held down, it repeats as a key does; unplugged while held,
# it holds no key.
line() { win_screen | grep -o 'Zle:[0-9]*'; }
e2e_expect_eq Zle:0001 "$(line)" "the first line before the pad"
echo plug >"$pads"
echo "axis 0 1 32767" >"$pads"
win_wait_for "Zle:0004" 5
echo "unplug 0" >"$pads"
sleep 0.3
before=$(line)
sleep 1
e2e_expect_eq "$before" "$(line)" "a pad unplugged while held scrolls no further"

# Esc (the pad's B) ends it; its last page stays until a key, then the
# exit code follows.
echo plug >"$pads"
echo "button 1 1 1" >"$pads"
sleep 1
win_ended && e2e_fail "ended without showing its last page"
e2e_expect_eq "catview (ended)" "$(win_title)" "the title once it has ended"
win_keys Return 2>/dev/null  # its release finds no window
win_wait_exit
e2e_expect_eq "36 " "$WIN_EXIT_CODE $(win_output)" "exit code and output"
e2e_done
