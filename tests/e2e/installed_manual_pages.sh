# The installed manual pages render without a warning and carry the version
# of the build.
#   installed_manual_pages.sh CMAKE BUILD_DIR VERSION
source "$(dirname "$0")/tmux_lib.sh"
need_tools groff
cmake=$1 build=$2 version=$3

stage=$E2E_ROOT/stage
DESTDIR=$stage "$cmake" --install "$build" --prefix /usr >/dev/null || e2e_fail "cmake --install"

# From the top of the manual tree, where the .so links of the window
# programs' pages point.
cd "$stage/usr/share/man" || e2e_fail "no manual pages installed"
pages=$(find . -type f | sort)
[ -n "$pages" ] || e2e_fail "no manual pages installed"
for page in $pages; do
    e2e_expect_eq "" "$(groff -man -ww -z "$page" 2>&1)" "warnings of $page"
    e2e_expect_contains "$(groff -man -Tutf8 "$page" 2>&1)" "kalmo $version" "the version in $page"
done
e2e_done
