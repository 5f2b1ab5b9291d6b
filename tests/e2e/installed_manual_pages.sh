#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The installed manual pages are compressed, render without a warning and
# carry the version of the build and the licence.
#   installed_manual_pages.sh CMAKE BUILD_DIR VERSION
source "$(dirname "$0")/tmux_lib.sh"
need_tools groff
cmake=$1 build=$2 version=$3

stage=$E2E_ROOT/stage
DESTDIR=$stage "$cmake" --install "$build" --prefix /usr >/dev/null || e2e_fail "cmake --install"

cd "$stage/usr/share/man" || e2e_fail "no manual pages installed"
pages=$(find . -type f | sort)
[ -n "$pages" ] || e2e_fail "no manual pages installed"
for page in $pages; do
    gzip -t "$page" 2>/dev/null || e2e_fail "$page is not compressed with gzip"
    e2e_expect_eq "" "$(zcat "$page" | groff -man -ww -z 2>&1)" "warnings of $page"
    text=$(zcat "$page" | groff -man -Tutf8 -P-cbou 2>&1 | tr -s " \n" "  ")
    e2e_expect_contains "$text" "kalmo $version" "the version in $page"
    e2e_expect_contains "$text" "GNU General Public License" "the licence in $page"
done
# The window programs' pages are links to those of their terminal twins.
for link in $(find . -type l | sort); do
    e2e_expect_eq "$(dirname "$link")/$(basename "$link" | sed 's/-window//')" \
        "$(dirname "$link")/$(readlink "$link")" "the page $link links to"
done
e2e_done
