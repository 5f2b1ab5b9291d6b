# catview in a window under Xvfb: the first page and the contents list look
# as the renderer draws them; Ctrl+I (a key of its own, not Tab) opens the
# contents; M says that it needs the terminal version; Esc ends with 36.
#   catview_window.sh CATVIEW-WINDOW WINDOW-FRAME-TOOL X11-CLOSE-WINDOW FONT
catview=$1
WIN_TOOL=$2
WIN_CLOSER=$3
WIN_FONT=$4
source "$(dirname "$0")/window_lib.sh"
notice="Starting another program needs the terminal version."

win_start -- "$catview"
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
win_expect_eq "" "$(ls "$WIN_WORKDIR")" "nothing was started or written"

win_keys Escape
win_wait_exit
win_expect_eq 36 "$WIN_EXIT_CODE" "exit code"
win_done
