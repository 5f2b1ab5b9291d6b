# SPDX-License-Identifier: GPL-2.0-or-later
# Sourced by a test script: `need_tools TOOL...` ends the script when a tool
# is missing. Outside CI the test is skipped (exit code 77, which CTest and
# tests/run_all.sh count as skipped) with the line "skipped: TOOL is not
# installed"; in CI (CI set) it fails, so a missing install step shows.
# shellcheck shell=bash
need_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null && continue
        echo "skipped: $tool is not installed"
        [ -n "${CI:-}" ] && exit 1
        exit 77
    done
}
