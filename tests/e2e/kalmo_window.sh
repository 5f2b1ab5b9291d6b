# kalmo in a window under Xvfb: the title screen, the main menu and a round
# look as the renderer draws them; keys by position move the highlight and
# play a piece; "r" typed into the wait after an aborted round keeps the
# round-end menu; closing the window ends the program as a hang-up does.
#   kalmo_window.sh KALMO-WINDOW KALMO.DAT WINDOW-FRAME-TOOL X11-CLOSE-WINDOW FONT
kalmo=$1
settings=$2
WIN_TOOL=$3
WIN_CLOSER=$4
WIN_FONT=$5
source "$(dirname "$0")/window_lib.sh"
empty=$(printf '░%.0s' $(seq 20))

dir=$(mktemp -d "$WIN_ROOT/work.XXXXXX")
cp "$settings" "$dir/KALMO.DAT"
win_start -d "$dir" -- "$kalmo"
win_wait_for "████████"
win_check_screenshot title

win_keys space
win_wait_for "start new game"
win_check_screenshot menu
win_expect_eq 07 "$(win_attribute 33 10)" "the first entry highlighted"
win_keys Down
win_wait_attribute 33 11 07
win_expect_eq 70 "$(win_attribute 33 10)" "Down: the first entry no longer highlighted"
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
win_shows " return to main menu" || win_fail "r typed into the wait after play left the round-end menu"
win_keys n
win_wait_for "ESC=pause"
win_expect_eq "$empty" "$(win_text 31 20 20)" "the empty well's bottom row"
# Player 1 drops with the grey Down key: the piece lands on the bottom row.
win_keys Down
landed() { [ "$(win_text 31 20 20)" != "$empty" ]; }
win_until 5 landed || win_fail "the dropped piece did not reach row 20"
win_check_screenshot round

win_close
win_wait_exit
win_expect_eq 129 "$WIN_EXIT_CODE" "exit code after the window closed (a hang-up)"
win_done
