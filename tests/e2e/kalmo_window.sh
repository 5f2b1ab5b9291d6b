#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# kalmo in a window under Xvfb: the title screen, the main menu and a round
# look as the renderer draws them; keys by position move the highlight and
# play a piece; "r" typed into the wait after an aborted round keeps the
# round-end menu; how the game ends decides its exit code, and the last
# screen stays until the player has seen it.
# The program as installed records no frames: PC_WINDOW_DUMP does nothing.
#   kalmo_window.sh KALMO-WINDOW-RECORDING KALMO.DAT WINDOW-FRAME-TOOL X11-CLOSE-WINDOW FONT KALMO-WINDOW ICON.png
kalmo=$1
settings=$2
WIN_TOOL=$3
WIN_CLOSER=$4
WIN_FONT=$5
installed=$6
icon=$7
source "$(dirname "$0")/window_lib.sh"
empty=$(printf '░%.0s' $(seq 20))

dir=$(mktemp -d "$E2E_ROOT/work.XXXXXX")
cp "$settings" "$dir/KALMO.DAT"
pads=$E2E_ROOT/pads
mkfifo "$pads"
win_start -d "$dir" -- env PC_WINDOW_PADS="$pads" "$kalmo"
win_wait_for "████████"
win_check_screenshot title

win_keys space
win_wait_for "start new game"
win_check_screenshot menu
e2e_expect_eq 07 "$(win_attribute 33 10)" "the first entry highlighted"
win_keys Down
win_wait_attribute 33 11 07
e2e_expect_eq 70 "$(win_attribute 33 10)" "Down: the first entry no longer highlighted"
win_check_screenshot menu-down
win_keys Up
win_wait_attribute 33 10 07

win_keys Return
win_wait_for " 1 Player "
win_keys Return
win_wait_for "ESC=pause"
# "r" 100 and 300 ms after the abort key, both in the wait after play.
win_keys Escape
win_wait_for " abort game"
win_keys a
sleep 0.1
win_keys r
sleep 0.2
win_keys r
win_wait_for " next round"
sleep 0.5
win_shows " return to main menu" || e2e_fail "r typed into the wait after play left the round-end menu"
win_keys n
win_wait_for "ESC=pause"
e2e_expect_eq "$empty" "$(win_text 31 20 20)" "the empty well's bottom row"
# Player 1 drops with the grey Down key: the piece lands on the bottom row.
win_keys Down
e2e_wait_until '[ "$(win_text 31 20 20)" != "$empty" ]' 5 "the dropped piece to reach row 20"
win_check_screenshot round
# Pad 1 plays player 1: its stick held left moves the falling piece to the
# well's left wall, which nothing else can.
leftmost() {
    win_screen | sed -n 1,14p | perl -CS -Mutf8 -ne '$r = substr($_, 30, 20); $r =~ /[^░]/ and print "$-[0]\n"' |
        sort -n | head -n 1
}
[ "$(leftmost)" -gt 0 ] || e2e_fail "the falling piece is at the left wall already ($(leftmost))"
echo plug >"$pads"
sleep 0.3
echo "axis 0 0 -32768" >"$pads"
e2e_wait_until_quietly '[ "$(leftmost)" = 0 ]' 5 || e2e_fail "pad 1 did not move player 1's piece to the wall ($(leftmost))"
echo "axis 0 0 0" >"$pads"

e2e_expect_eq kalmo "$(win_title)" "the title"
e2e_expect_eq "$(win_png_as_icon "$icon")" "$(win_icon)" "the icon is the desktop entry's"
e2e_expect_eq 736x561 "$(win_minimum_size)" "the smallest size the window asks for: one screen at 1x"
# Alt+Enter with no window manager: the window covers the screen itself, and
# goes back where it was.
# shellcheck disable=SC2034  # read by the conditions below
windowed=$(win_geometry)
win_keys alt+Return
e2e_wait_until_quietly '[ "$(win_geometry)" = 1024x768+0+0 ]' 5 || e2e_fail "full screen: $(win_geometry)"
win_check_screenshot full-screen
win_keys alt+Return
e2e_wait_until_quietly '[ "$(win_geometry)" = "$windowed" ]' 5 || e2e_fail "back from full screen: $(win_geometry)"
# Made smaller all the same (nothing here keeps to the hints): the whole
# screen, shrunk.
xdotool windowsize "$WIN_ID" 500 300
e2e_wait_until_quietly '[ "$(win_geometry)" = "500x300+${windowed#*+}" ]' 5 || e2e_fail "not resized: $(win_geometry)"
win_check_screenshot too-small

win_close
win_wait_exit
e2e_expect_eq "0 " "$WIN_EXIT_CODE $(win_output)" "closed in a round: exit code and output"

# How the game ends -> its exit code and what it says. After q the farewell
# stays, with the title saying so, until a key, a click, the close button or
# ten seconds.
farewell() {
    win_keys space
    win_wait_for "start new game"
    win_keys q
    win_wait_gone "start new game"
    sleep 1
    win_ended && e2e_fail "$1: ended without showing its last screen"
    e2e_expect_eq "kalmo (ended)" "$(win_title)" "$1: the title during the farewell"
    win_check_screenshot "farewell-$1"
}
ending() {
    local how=$1 code=$2 seconds=10
    win_start -d "$dir" -- "$kalmo"
    win_wait_for "████████"
    case $how in
        q-key) farewell "$how" && win_keys x 2>/dev/null ;;  # its release finds no window
        q-click) farewell "$how" && win_click ;;
        q-close) farewell "$how" && win_close ;;
        q-wait) farewell "$how" && seconds=12 ;;
        close) win_close ;;
        sigterm) kill -TERM "$(pgrep -n -P "$WIN_PID" || echo "$WIN_PID")" ;;
        server-gone) win_end_server ;;
    esac
    win_wait_exit "$seconds"
    e2e_expect_eq "$code " "$WIN_EXIT_CODE $(win_output)" "$how: exit code and output"
}
ending q-key 0
ending q-click 0
ending q-close 0
ending q-wait 0
ending close 0
ending sigterm 143
ending server-gone 0

# Options: square pixels in monochrome; the window remembers full screen,
# size and aspect in its options file, which the command line overrides; a
# damaged file is ignored with one line and left as it is.
config=$XDG_CONFIG_HOME/kalmo/window.conf
rm -rf "$XDG_CONFIG_HOME"
win_start -d "$dir" -- "$kalmo" --aspect square --mono
win_wait_for "████████"
e2e_expect_eq 736x416 "$(win_geometry | cut -d+ -f1)" "--aspect square: one screen at 1x"
win_check_screenshot mono-square square
win_keys alt+Return
e2e_wait_until_quietly '[ "$(win_geometry)" = 1024x768+0+0 ]' 5 || e2e_fail "full screen: $(win_geometry)"
win_close
win_wait_exit
e2e_expect_eq "fullscreen=yes size=736x416 aspect=square" "$(grep -v '^#' "$config" | tr '\n' ' ' | sed 's/ $//')" \
    "the options file after full screen"
win_start -d "$dir" -- "$kalmo"
win_wait_for "████████"
e2e_expect_eq 1024x768+0+0 "$(win_geometry)" "remembered: full screen"
win_check_screenshot remembered-square square
win_close
win_wait_exit
win_start -d "$dir" -- "$kalmo" --window --aspect 4:3
win_wait_for "████████"
e2e_expect_eq 736x561 "$(win_geometry | cut -d+ -f1)" "--window --aspect 4:3 over the file"
win_close
win_wait_exit
e2e_expect_eq "fullscreen=no size=736x561 aspect=4:3" "$(grep -v '^#' "$config" | tr '\n' ' ' | sed 's/ $//')" \
    "the options file after --window --aspect 4:3"
printf 'fullscreen=yes\nsize=huge\n' >"$config"
win_start -d "$dir" -- "$kalmo"
win_wait_for "████████"
e2e_expect_eq 736x561 "$(win_geometry | cut -d+ -f1)" "a damaged file: the window as it starts by default"
win_close
win_wait_exit
e2e_expect_eq "0 kalmo-window-recording: ignoring $config (line 2 is not understood), and leaving it as it is" \
    "$WIN_EXIT_CODE $(win_output)" "a damaged file: exit code and output"
e2e_expect_eq "fullscreen=yes size=huge " "$(tr '\n' ' ' <"$config")" "a damaged file is left as it is"

# A FIFO there would block its start, a file would be emptied.
rm -f "$config"
mkfifo "$E2E_ROOT/fifo"
win_start -d "$dir" -u -- env PC_WINDOW_DUMP="$E2E_ROOT/fifo" "$installed"
win_close
win_wait_exit
e2e_expect_eq "0 " "$WIN_EXIT_CODE $(win_output)" "the installed program: exit code and output"
[ -p "$E2E_ROOT/fifo" ] || e2e_fail "the installed program replaced the FIFO"
e2e_done
