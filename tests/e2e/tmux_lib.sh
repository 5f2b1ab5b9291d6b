# SPDX-License-Identifier: GPL-2.0-or-later
# Helpers for end-to-end tests that run a real program in tmux.
# shellcheck shell=bash
#
# Source this file from a bash test script, then:
#
#   e2e_start [-t TERM] [-x COLS] [-y ROWS] [-d DIR] -- COMMAND [ARGS...]
#       Starts COMMAND in a fresh tmux server (private socket and config) on a
#       detached COLS x ROWS terminal (80 x 25) of type TERM ("tmux-256color"),
#       in a new empty working directory $E2E_WORKDIR (or in DIR), so give
#       COMMAND as an absolute path. Environment
#       changes go into the command, e.g. `-- env -u LANG NO_COLOR=1 ./prog`.
#       The pane stays after the program has ended, so its last screen and
#       exit code can be read. Calling it again replaces the session.
#   e2e_keys KEY...        tmux key names: Up, Down, Enter, Escape, F1, M-x, C-u, BSpace, q;
#                          `e2e_keys -H 1b 5b 41` sends raw bytes
#   e2e_type TEXT          literal text (UTF-8)
#   e2e_wait_for TEXT [SECONDS]
#       Waits until TEXT appears on the screen (fixed string; default 10 s);
#       fails the test on time-out, showing the screen.
#   e2e_wait_gone TEXT [SECONDS]   the same, until TEXT has disappeared
#   e2e_screen             the screen as text, one line per row
#   e2e_row N              row N (1-based) as text, padded with blanks to 80 characters
#   e2e_text COL ROW LEN   LEN characters of row ROW from column COL (1-based)
#   e2e_style COL ROW      the style of a cell (1-based), e.g. "fg=7 bg=0" with
#                          " bold", " underline", " blink", " reverse" as set;
#                          colours are 0..15 in terminal numbering, "d" is default
#   e2e_wait_style COL ROW STYLE [SECONDS]   waits until e2e_style gives STYLE
#   e2e_cursor             the cursor as "COL,ROW", 1-based
#   e2e_resize COLS ROWS   resizes the terminal
#   e2e_pid PROGRAM        the process id of PROGRAM (a path) among the pane's processes
#   e2e_wait_exit [SECONDS]
#       Waits for COMMAND to end and sets E2E_EXIT_CODE (128+N for signal N).
#   e2e_tmux ARGS...       any other tmux command on the test's server
#   e2e_icanon_echo        of `stty -a` on standard input, the settings of icanon
#                          and echo as "icanon echo ", a "-" before each one off
#   write_one_player_settings FILE   a KALMO.DAT with player 1 alone, on the arrows
#   and the checks and waits of e2e_lib.sh, with its folder $E2E_ROOT
#
# Everything is cleaned up on exit (the tmux server, the temporary folders).
# Without tmux or perl the test is skipped, or fails in CI (tests/need_tools.sh).

set -u
source "$(dirname "${BASH_SOURCE[0]}")/../need_tools.sh"
source "$(dirname "${BASH_SOURCE[0]}")/one_player_settings.sh"
need_tools tmux perl
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

E2E_SOCKET=""
E2E_SERVERS=0
E2E_SESSION=e2e
E2E_WORKDIR=""

e2e_tmux() { tmux -u -L "$E2E_SOCKET" -f "$E2E_ROOT/tmux.conf" "$@"; }

# Every process of the pane, the pane's shell first. A program that runs
# another on a terminal of its own (script(1)) does not end with the pane, so
# ending a server ends these first.
e2e_pane_processes() {
    local pending pid
    mapfile -t pending < <(e2e_tmux display -p -t "$E2E_SESSION" '#{pane_pid}' 2>/dev/null)
    while [ ${#pending[@]} -gt 0 ]; do
        pid=${pending[0]}
        echo "$pid"
        mapfile -t -O ${#pending[@]} pending < <(pgrep -P "$pid")
        pending=("${pending[@]:1}")
    done
}

e2e_end_server() {
    [ -n "$E2E_SOCKET" ] || return 0
    local pids
    mapfile -t pids < <(e2e_pane_processes)
    [ ${#pids[@]} -gt 0 ] && kill "${pids[@]}" 2>/dev/null
    e2e_tmux kill-server >/dev/null 2>&1
}

e2e_on_exit e2e_end_server

e2e_start() {
    local term=tmux-256color cols=80 rows=25 dir=""
    while [ $# -gt 0 ]; do
        case "$1" in
            -t) term=$2; shift 2 ;;
            -x) cols=$2; shift 2 ;;
            -y) rows=$2; shift 2 ;;
            -d) dir=$2; shift 2 ;;
            --) shift; break ;;
            *) break ;;
        esac
    done
    # A new server each time: one that is still shutting down would refuse
    # the session.
    e2e_end_server
    E2E_SERVERS=$((E2E_SERVERS + 1))
    E2E_SOCKET="e2e-$$-${RANDOM}-$E2E_SERVERS"
    cat >"$E2E_ROOT/tmux.conf" <<EOF
set -g default-terminal "$term"
set -g escape-time 0
set -g status off
set -g history-limit 0
EOF
    if [ -z "$dir" ]; then
        dir=$(mktemp -d "$E2E_ROOT/work.XXXXXX")
    fi
    # shellcheck disable=SC2034  # read by the test scripts
    E2E_WORKDIR=$dir
    rm -f "$E2E_ROOT/exit"
    local command="" word
    for word in "$@"; do command+=" $(printf '%q' "$word")"; done
    e2e_tmux new-session -d -s "$E2E_SESSION" -x "$cols" -y "$rows" \
        "cd $(printf '%q' "$dir") &&$command; echo \$? > $E2E_ROOT/exit.tmp; mv $E2E_ROOT/exit.tmp $E2E_ROOT/exit; sleep 600"
}

e2e_keys() { e2e_tmux send-keys -t "$E2E_SESSION" "$@"; }
e2e_type() { e2e_tmux send-keys -t "$E2E_SESSION" -l "$1"; }

e2e_screen() { e2e_tmux capture-pane -p -t "$E2E_SESSION"; }

e2e_text() {  # counts characters, not bytes (cut -c does not)
    e2e_screen | perl -CS -e 'my ($column, $row, $length) = @ARGV; my $line = "";
        while (<STDIN>) { if ($. == $row) { chomp; $line = $_; last } }
        $line .= " " x ($column + $length);
        print substr($line, $column - 1, $length);' "$1" "$2" "$3"
}

e2e_row() { e2e_text 1 "$1" 80; }

e2e_screen_has() { e2e_screen | grep -qF -- "$1"; }

e2e_wait_for() {
    e2e_wait_until "e2e_screen_has $(printf '%q' "$1")" "${2:-10}" "\"$1\""
}

e2e_wait_gone() {
    e2e_wait_until "! e2e_screen_has $(printf '%q' "$1")" "${2:-10}" "\"$1\" to disappear"
}

e2e_cursor() {
    local x y
    IFS=, read -r x y < <(e2e_tmux display -p -t "$E2E_SESSION" '#{cursor_x},#{cursor_y}')
    echo "$((x + 1)),$((y + 1))"
}

e2e_resize() { e2e_tmux resize-window -t "$E2E_SESSION" -x "$1" -y "$2"; }

e2e_pid() {
    local wanted pid
    wanted=$(realpath "$1")
    for pid in $(e2e_pane_processes); do
        if [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$wanted" ]; then
            echo "$pid"
            return 0
        fi
    done
    return 1
}

e2e_wait_exit() {
    e2e_wait_until '[ -f "$E2E_ROOT/exit" ]' "${1:-10}" "the program to end"
    # shellcheck disable=SC2034  # read by the test scripts
    E2E_EXIT_CODE=$(cat "$E2E_ROOT/exit")
}

# The style of a cell, as tests/e2e/sgr_cell_style.pl reads it from
# `capture-pane -e`.
e2e_style() {
    e2e_tmux capture-pane -p -e -t "$E2E_SESSION" |
        perl "$(dirname "${BASH_SOURCE[0]}")/sgr_cell_style.pl" "$1" "$2"
}

e2e_style_is() { [ "$(e2e_style "$1" "$2")" = "$3" ]; }

e2e_wait_style() {
    if ! e2e_wait_until_quietly "e2e_style_is $(printf '%q ' "$1" "$2" "$3")" "${4:-10}"; then
        e2e_fail "style at column $1, row $2 is \"$(e2e_style "$1" "$2")\", not \"$3\""
    fi
}

e2e_report_screen() {
    echo "--- screen ---" >&2
    e2e_screen >&2 || true
    echo "--------------" >&2
}

e2e_icanon_echo() { tr ' ;' '[\n*]' | grep -x -e '-\?icanon' -e '-\?echo' | tr '\n' ' '; }
