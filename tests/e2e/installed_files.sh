#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# `cmake --install` puts every file in its place and nothing else; the
# installed catview runs where it is started, writes its DOS text file there
# and ends with 36; packaging/uninstall.sh takes them all away again.
#   installed_files.sh CMAKE BUILD_DIR HAS_KALMO_WINDOW(0|1) HAS_CATVIEW_WINDOW(0|1)
source "$(dirname "$0")/tmux_lib.sh"
cmake=$1 build=$2 has_kalmo_window=$3 has_catview_window=$4

stage=$E2E_ROOT/stage
DESTDIR=$stage "$cmake" --install "$build" --prefix /usr >/dev/null || e2e_fail "cmake --install"

# The icon of a window program in every size of the icon theme.
expect_icons() {  # PROGRAM
    local size
    for size in 32 48 64 128 256; do expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$1.png"); done
}
expected=(usr/bin/catview usr/bin/kalmo usr/libexec/kalmo/kalmo usr/share/kalmo/KALMO.DAT
          usr/share/man/man1/catview.1.gz usr/share/man/man6/kalmo.6.gz
          usr/share/doc/kalmo/copyright usr/share/doc/kalmo/changelog.gz)
if [ "$has_kalmo_window" = 1 ]; then
    expected+=(usr/bin/kalmo-window usr/libexec/kalmo/kalmo-window usr/share/man/man6/kalmo-window.6.gz
               usr/share/applications/kalmo-window.desktop)
    expect_icons kalmo-window
fi
if [ "$has_catview_window" = 1 ]; then
    expected+=(usr/bin/catview-window usr/share/man/man1/catview-window.1.gz
               usr/share/applications/catview-window.desktop)
    expect_icons catview-window
fi
e2e_expect_eq "$(printf '%s\n' "${expected[@]}" | sort)" "$(cd "$stage" && find . ! -type d | sed 's|^\./||' | sort)" \
    "the installed files"
for program in usr/bin/kalmo usr/bin/catview usr/libexec/kalmo/kalmo; do
    [ -x "$stage/$program" ] || e2e_fail "$program is not executable"
done
cmp -s "$build/dist/KALMO.DAT" "$stage/usr/share/kalmo/KALMO.DAT" || e2e_fail "the default KALMO.DAT"

e2e_start -- "$stage/usr/bin/catview"
e2e_wait_for "Zle:0001"
e2e_keys t
e2e_wait_until '[ -f "$E2E_WORKDIR/PRODUKTE.TXT" ]' 10 "PRODUKTE.TXT in the folder catview runs in"
e2e_wait_for "Zle:0001"
e2e_keys Escape
e2e_wait_exit
e2e_expect_eq 36 "$E2E_EXIT_CODE" "exit code of catview"
text=$(iconv -f CP437 -t UTF-8 "$E2E_WORKDIR/PRODUKTE.TXT" | tr -d '\r')
e2e_expect_contains "$text" "Willkommen beim Katalog von Kiebitz Software - Spielewerkstatt!" "PRODUKTE.TXT read with iconv"

# Uninstalling takes every installed file and the programs' own folders,
# and leaves a file of anyone else's.
touch "$stage/usr/bin/someone-elses"
DESTDIR=$stage bash "$(dirname "$0")/../../packaging/uninstall.sh" "$cmake" "$build" /usr >/dev/null ||
    e2e_fail "uninstall.sh"
e2e_expect_eq "./usr/bin/someone-elses" "$(cd "$stage" && find . ! -type d)" "the files left after uninstalling"
e2e_expect_eq "" "$(cd "$stage" && find . -name kalmo)" "the folders left after uninstalling"
e2e_done
