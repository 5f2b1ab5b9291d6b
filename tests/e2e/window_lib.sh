# SPDX-License-Identifier: GPL-2.0-or-later
# Helpers for end-to-end tests that run a window program under a private X
# server (Xvfb), drive it with xdotool and compare screenshots with what the
# pixel renderer makes of the same frame.
# shellcheck shell=bash
#
# Source this file from a bash test script with these set first:
#   WIN_TOOL     the window_frame_tool executable
#   WIN_CLOSER   the x11_close_window executable
#   WIN_FONT     the console font the program reads
# then:
#
#   win_start [-d DIR] [-u] -- COMMAND [ARGS...]
#       Starts a new X server of 1024 x 768 at 24 bits (the window opens at
#       scale 1) and COMMAND in it, in DIR or a new empty folder
#       $WIN_WORKDIR, with PC_WINDOW_DUMP set; waits for its window and
#       its first frame (with -u, for a program that records none, for the
#       window alone). A program and server started before are ended first.
#   win_keys KEY...        xdotool key names: Down, Return, Escape, space, ctrl+i, m
#   win_screen             the last presented screen as text, one line per row
#   win_wait_for TEXT [SECONDS]     waits until TEXT is on the presented screen
#   win_wait_gone TEXT [SECONDS]    the same, until TEXT has gone
#   win_attribute COL ROW  the attribute of a cell (1-based) as two hex digits
#   win_wait_attribute COL ROW ATTR [SECONDS]
#   win_text COL ROW LEN   LEN characters of row ROW from column COL (1-based)
#   win_frames             frames presented so far
#   win_check_screenshot NAME [ASPECT]
#       A screenshot of the window must equal, pixel for pixel, what the
#       renderer makes of the frame the program presented, drawn as the
#       window draws it at the window's size in ASPECT (4:3 unless given).
#       Records a failure otherwise. With WIN_SHOTS set to a folder, the
#       screenshot is kept there as NAME.png.
#   win_title              the window's title
#   win_geometry           where the window is on the screen: WIDTHxHEIGHT+X+Y
#   win_minimum_size       the smallest size it asks for: WIDTHxHEIGHT
#   win_icon               its icon (_NET_WM_ICON): WIDTH, HEIGHT, then the ARGB pixels
#   win_png_as_icon PNG    a PNG file in the same form
#   win_click              a click of the left button in the window
#   win_close              asks the window to close, as a window manager's close button does
#   win_end_server         ends the X server under the program
#   win_output             what the program wrote to standard output and error
#   win_wait_exit [SECONDS]    waits for COMMAND to end; sets WIN_EXIT_CODE (128+N for signal N)
#   win_shows TEXT         whether TEXT is on the presented screen
#   win_ended              whether COMMAND has ended
#   and the checks and waits of e2e_lib.sh, with its folder $E2E_ROOT
#
# Without Xvfb, xdotool or ImageMagick the script exits with 77 (skipped),
# except in CI, where that is a failure.

set -u
source "$(dirname "${BASH_SOURCE[0]}")/../need_tools.sh"
need_tools Xvfb xdotool xwininfo xprop setxkbmap import compare identify convert perl
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

WIN_XVFB=""
WIN_PID=""
WIN_ID=""
WIN_WORKDIR=""
WIN_DUMP="$E2E_ROOT/frame"
WIN_EXIT_CODE=""
# The window's options file goes here, never into the user's own.
export XDG_CONFIG_HOME=$E2E_ROOT/config

# Ends the program and its server, if they still run.
win_stop() {
    [ -n "$WIN_PID" ] && kill "$WIN_PID" 2>/dev/null
    [ -n "$WIN_XVFB" ] && kill "$WIN_XVFB" 2>/dev/null
    wait 2>/dev/null
    WIN_PID="" WIN_XVFB=""
    rm -f "$WIN_DUMP" "$E2E_ROOT/display"
}

e2e_on_exit win_stop

e2e_report_screen() {
    echo "--- presented screen:" >&2
    win_screen >&2 2>/dev/null
}

win_start() {
    local dir="" recorded=1
    [ "${1:-}" = -d ] && { dir=$2; shift 2; }
    [ "${1:-}" = -u ] && { recorded=""; shift; }
    [ "${1:-}" = -- ] && shift
    win_stop
    WIN_WORKDIR=${dir:-$(mktemp -d "$E2E_ROOT/work.XXXXXX")}
    # The server picks a free display number and writes it to descriptor 3.
    # Without -noreset it would reset when its last client leaves (the probe
    # below) and drop the program's connection with it.
    Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$E2E_ROOT/display" >"$E2E_ROOT/xvfb.log" 2>&1 &
    WIN_XVFB=$!
    for _ in $(seq 100); do
        [ -s "$E2E_ROOT/display" ] && break
        sleep 0.05
    done
    [ -s "$E2E_ROOT/display" ] || e2e_fail "Xvfb did not start: $(cat "$E2E_ROOT/xvfb.log")"
    DISPLAY=":$(head -n 1 "$E2E_ROOT/display")"
    export DISPLAY
    # On a loaded machine the server may name its display a moment before it
    # takes connections; the program is started once a client gets in.
    for _ in $(seq 100); do
        xdotool getmouselocation >/dev/null 2>&1 && break
        sleep 0.05
    done
    (cd "$WIN_WORKDIR" && exec env PC_WINDOW_DUMP="$WIN_DUMP" "$@" >"$E2E_ROOT/out.log" 2>&1) &
    WIN_PID=$!
    for _ in $(seq 100); do
        WIN_ID=$(xdotool search --pid "$WIN_PID" 2>/dev/null | head -n 1)
        [ -n "$WIN_ID" ] && { [ -z "$recorded" ] || [ -s "$WIN_DUMP" ]; } && return 0
        sleep 0.05
    done
    e2e_fail "no window: $(cat "$E2E_ROOT/out.log")"
}

win_keys() { xdotool key --window "$WIN_ID" --delay 30 "$@"; }
win_screen() { "$WIN_TOOL" text "$WIN_DUMP"; }
win_frames() { "$WIN_TOOL" frames "$WIN_DUMP"; }
win_attribute() { "$WIN_TOOL" attributes "$WIN_DUMP" | sed -n "${2}p" | cut -c $((2 * $1 - 1))-$((2 * $1)); }
win_text() { win_screen | perl -CS -ne "print substr(\$_, $1 - 1, $3) if \$. == $2"; }

win_shows() { win_screen | grep -qF -- "$1"; }
win_has_attribute() { [ "$(win_attribute "$1" "$2")" = "$3" ]; }
win_ended() { ! kill -0 "$WIN_PID" 2>/dev/null; }

win_wait_for() { e2e_wait_until "win_shows $(printf '%q' "$1")" "${2:-10}" "\"$1\""; }
win_wait_gone() { e2e_wait_until "! win_shows $(printf '%q' "$1")" "${2:-10}" "\"$1\" to disappear"; }
win_wait_attribute() {
    e2e_wait_until_quietly "win_has_attribute $(printf '%q ' "$1" "$2" "$3")" "${4:-10}" ||
        e2e_fail "cell $1,$2 did not get attribute $3 (has $(win_attribute "$1" "$2"))"
}

win_check_screenshot() {
    local name=$1 aspect=${2:-4:3} shot="$E2E_ROOT/$1.png" frame differ="" size
    # The screenshot shows the frame presented before it or, when one came in
    # between (a blink), the one after it.
    for _ in 1 2 3 4 5; do
        cp "$WIN_DUMP" "$E2E_ROOT/before"
        size=$(win_geometry)
        import -window "$WIN_ID" "$shot" 2>>"$E2E_ROOT/import.log" || continue
        cp "$WIN_DUMP" "$E2E_ROOT/after"
        [ -n "${WIN_SHOTS:-}" ] && cp "$shot" "$WIN_SHOTS/$name.png"
        for frame in before after; do
            "$WIN_TOOL" render "$E2E_ROOT/$frame" "$WIN_FONT" "$E2E_ROOT/$frame.ppm" "${size%%+*}" "$aspect" ||
                e2e_fail "cannot render the frame"
            differ=$(compare -metric AE "$shot" "$E2E_ROOT/$frame.ppm" null: 2>&1)
            [ "$differ" = 0 ] && return
        done
    done
    e2e_expect_eq 0 "$differ" "$name: pixels that differ between the screenshot and the renderer's frame"
}

win_close() { "$WIN_CLOSER" "$WIN_ID"; }
win_title() { xdotool getwindowname "$WIN_ID"; }
win_geometry() {
    xwininfo -id "$WIN_ID" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print w "x" h "+" x "+" y }'
}
win_icon() { xprop -id "$WIN_ID" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //'; }
win_png_as_icon() {
    local size
    size=$(identify -format '%w, %h' "$1") || return 1
    convert "$1" -depth 8 rgba:- | perl -e 'local $/; my @p = unpack("C*", <STDIN>); my @out;
        for (my $i = 0; $i < @p; $i += 4) { push @out, ($p[$i + 3] << 24 | $p[$i] << 16 | $p[$i + 1] << 8 | $p[$i + 2]) }
        print "'"$size"', ", join(", ", @out), "\n"'
}
win_minimum_size() { xprop -id "$WIN_ID" WM_NORMAL_HINTS | awk '/minimum size/ { print $(NF - 2) "x" $NF }'; }
win_click() { xdotool mousemove --window "$WIN_ID" 20 20 click 1; }
win_output() { cat "$E2E_ROOT/out.log"; }
win_end_server() {
    kill "$WIN_XVFB"
    wait "$WIN_XVFB" 2>/dev/null
    WIN_XVFB=""
}

win_wait_exit() {
    e2e_wait_until win_ended "${1:-10}" "the program to end"
    wait "$WIN_PID"
    # shellcheck disable=SC2034  # read by the test scripts
    WIN_EXIT_CODE=$?
    WIN_PID=""
}
