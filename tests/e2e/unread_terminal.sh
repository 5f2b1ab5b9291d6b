#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SIGTERM ends each program at once on a terminal that nobody reads (a
# stalled connection, a full pty): restoring the terminal never waits long.
#   unread_terminal.sh PATH/TO/kalmo PATH/TO/catview
set -u
source "$(dirname "$0")/../need_tools.sh"
need_tools python3
work=$(mktemp -d "${TMPDIR:-/tmp}/unread.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
for program in "$1" "$2"; do
    python3 "$(dirname "$0")/unread_terminal.py" "$program" "$work"
    code=$?
    [ $code -eq 77 ] && exit 77
    [ $code -eq 0 ] || failed=1
done
exit $failed
