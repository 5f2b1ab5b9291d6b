#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The checks over the sources themselves: every C++ file as .clang-format
# lays it out, every shell script clean under shellcheck, every source file
# with its licence line. Prints what differs; exits non-zero when anything does.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
source tests/need_tools.sh
need_tools git clang-format shellcheck
status=0

mapfile -t cxx < <(git ls-files '*.cpp' '*.h')
for file in "${cxx[@]}"; do
    clang-format --dry-run -Werror "$file" 2>/dev/null || { echo "not formatted: $file"; status=1; }
done

mapfile -t scripts < <(git ls-files '*.sh' '*.sh.in' .ci/run)
shellcheck "${scripts[@]}" || status=1

mapfile -t sources < <(git ls-files '*.cpp' '*.h' '*.sh' '*.sh.in' '*.mjs' '*.js' '*.pl' '*.py' \
    '*.cmake' 'CMakeLists.txt' '*/CMakeLists.txt' Makefile .ci/run '*.1.in' '*.6.in' '*.desktop.in' \
    '*.html' '*.html.in')
for file in "${sources[@]}"; do
    head -n 3 "$file" | grep -q 'SPDX-License-Identifier: GPL-2.0-or-later' ||
        { echo "no licence line: $file"; status=1; }
done

[ "$status" -eq 0 ] && echo "sources: formatted, shellcheck clean, licence lines in place"
exit "$status"
