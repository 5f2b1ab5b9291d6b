# The Debian package: its name, version, section and the dependencies found
# from the programs' libraries, and exactly the files `cmake --install` puts
# in place, under /usr.
#   debian_package.sh CMAKE CPACK BUILD_DIR VERSION
source "$(dirname "$0")/tmux_lib.sh"
need_tools dpkg-deb dpkg-shlibdeps
cmake=$1 cpack=$2 build=$3 version=$4

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$E2E_ROOT/package" >/dev/null || e2e_fail "cpack"
deb=$E2E_ROOT/package/kalmo_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || e2e_fail "no $(basename "$deb") made: $(ls "$E2E_ROOT/package")"

e2e_expect_eq "kalmo|$version|games" "$(dpkg-deb --showformat='${Package}|${Version}|${Section}' --show "$deb")" \
    "package, version and section"
depends=$(dpkg-deb --field "$deb" Depends)
for library in libc6 libncursesw6 libstdc++6; do
    e2e_expect_contains "$depends" "$library" "the dependencies"
done
e2e_expect_contains "$(dpkg-deb --info "$deb")" "Description: falling-block game" "the description"

stage=$E2E_ROOT/stage
DESTDIR=$stage "$cmake" --install "$build" --prefix /usr >/dev/null || e2e_fail "cmake --install"
contents=$(dpkg-deb --contents "$deb")
e2e_expect_eq "$(cd "$stage" && find . ! -type d | sort)" \
    "$(echo "$contents" | awk '$1 !~ /^d/ { print $6 }' | sort)" "the files of the package"
if [ -e "$stage/usr/bin/kalmo-window" ]; then
    e2e_expect_contains "$depends" "console-data" "the window programs' font"
    e2e_expect_contains "$depends" "libsdl2" "the window programs' library"
fi
e2e_expect_eq "-rwxr-xr-x" "$(echo "$contents" | awk '$6 == "./usr/bin/kalmo" { print $1 }')" \
    "the launcher's permissions"
e2e_done
