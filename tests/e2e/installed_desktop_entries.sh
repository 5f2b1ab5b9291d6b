#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The desktop entries of the window programs pass desktop-file-validate, start
# a program installed in bin, and name an icon of the hicolor theme installed
# at every size as a PNG of that size. Skipped when no window program is built.
#   installed_desktop_entries.sh CMAKE BUILD_DIR HAS_KALMO_WINDOW(0|1) HAS_CATVIEW_WINDOW(0|1)
cmake=$1 build=$2 has_kalmo_window=$3 has_catview_window=$4
windows=()
[ "$has_kalmo_window" = 1 ] && windows+=(kalmo-window)
[ "$has_catview_window" = 1 ] && windows+=(catview-window)
if [ ${#windows[@]} -eq 0 ]; then
    echo "skipped: no window program is built"
    exit 77
fi
source "$(dirname "$0")/tmux_lib.sh"
need_tools desktop-file-validate

stage=$E2E_ROOT/stage
DESTDIR=$stage "$cmake" --install "$build" --prefix /usr >/dev/null || e2e_fail "cmake --install"

png_signature="89 50 4e 47 0d 0a 1a 0a 00 00 00 0d 49 48 44 52"
for window in "${windows[@]}"; do
    entry=$stage/usr/share/applications/$window.desktop
    [ -f "$entry" ] || e2e_fail "no desktop entry of $window"
    e2e_expect_eq "" "$(desktop-file-validate "$entry" 2>&1)" "desktop-file-validate $window.desktop"
    value() { sed -n "s/^$1=//p" "$entry"; }
    e2e_expect_eq false "$(value Terminal)" "Terminal of $window.desktop"
    for key in Exec TryExec; do
        command=$(value $key | cut -d' ' -f1)
        [ -x "$stage/usr/bin/$command" ] || e2e_fail "$key of $window.desktop: no $command in bin"
    done
    icon=$(value Icon)
    for size in 32 48 64 128 256; do
        png=$stage/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
        [ -f "$png" ] || e2e_fail "no icon $icon at $size"
        e2e_expect_eq "$png_signature" "$(od -An -tx1 -N16 "$png" | xargs)" "the PNG header of $icon at $size"
        e2e_expect_eq "$size $size" "$(od -An -tu4 --endian=big -j16 -N8 "$png" | xargs)" \
            "the size of $icon at $size"
    done
done
e2e_done
