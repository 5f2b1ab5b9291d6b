#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The Debian package: its name, version, section and the dependencies found
# from the programs' libraries; exactly the files `cmake --install` puts in
# place, under /usr, with the commands in /usr/games; a changelog of this
# version; and not one error or warning from lintian.
#   debian_package.sh CMAKE CPACK BUILD_DIR VERSION
source "$(dirname "$0")/tmux_lib.sh"
need_tools dpkg-deb dpkg-shlibdeps lintian
cmake=$1 cpack=$2 build=$3 version=$4

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$E2E_ROOT/package" >/dev/null || e2e_fail "cpack"
deb=$E2E_ROOT/package/kalmo_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || e2e_fail "no $(basename "$deb") made: $(ls "$E2E_ROOT/package")"

e2e_expect_eq "kalmo|$version|games" "$(dpkg-deb --showformat='${Package}|${Version}|${Section}' --show "$deb")" \
    "package, version and section"
depends=$(dpkg-deb --field "$deb" Depends)
for library in libc6 libtinfo6 libstdc++6; do
    e2e_expect_contains "$depends" "$library" "the dependencies"
done
e2e_expect_contains "$(dpkg-deb --info "$deb")" "Description: falling-block game" "the description"

stage=$E2E_ROOT/stage
DESTDIR=$stage "$cmake" --install "$build" --prefix /usr >/dev/null || e2e_fail "cmake --install"
contents=$(dpkg-deb --contents "$deb")
# A local build tells lintian that it names no maintainer.
package_only=
grep -q '^KALMO_PACKAGE_MAINTAINER:STRING=.' "$build/CMakeCache.txt" ||
    package_only=./usr/share/lintian/overrides/kalmo
e2e_expect_eq "$( (cd "$stage" && find . ! -type d | sed 's|^\./usr/bin/|./usr/games/|'; echo $package_only) | sort)" \
    "$(echo "$contents" | awk '$1 !~ /^d/ { print $6 }' | sort)" "the files of the package"
if [ -e "$stage/usr/bin/kalmo-window" ]; then
    e2e_expect_contains "$depends" "console-data" "the window programs' font"
    e2e_expect_contains "$depends" "libsdl2" "the window programs' library"
fi
e2e_expect_eq "-rwxr-xr-x" "$(echo "$contents" | awk '$6 == "./usr/games/kalmo" { print $1 }')" \
    "the launcher's permissions"

unpacked=$E2E_ROOT/unpacked
dpkg-deb --extract "$deb" "$unpacked" || e2e_fail "dpkg-deb --extract"
e2e_expect_eq "kalmo ($version)" "$(zcat "$unpacked/usr/share/doc/kalmo/changelog.gz" | head -n 1 | cut -d' ' -f1-2)" \
    "the latest changelog entry"
e2e_expect_contains "$(cat "$unpacked/usr/share/doc/kalmo/copyright")" "License: GPL-2.0-or-later" "the copyright file"

# Info and pedantic tags may stay; lintian's exit code counts errors alone.
findings=$(lintian --no-tag-display-limit "$deb" 2>&1 | grep -E '^[EW]: ')
e2e_expect_eq "" "$findings" "the errors and warnings of lintian"
e2e_done
