#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Every program, built and installed (the game's launchers), answers --help
# and --version and refuses any other argument with one line and exit code 1,
# before it touches a file, the terminal or the display: run here with
# neither a terminal nor a display, they must still answer.
#   program_arguments.sh CMAKE BUILD_DIR VERSION
source "$(dirname "$0")/tmux_lib.sh"
cmake=$1 build=$2 version=$3

stage=$E2E_ROOT/stage
DESTDIR=$stage "$cmake" --install "$build" --prefix /usr >/dev/null || e2e_fail "cmake --install"
programs=()
for program in "$build"/bin/{kalmo,catview,kalmo-window,catview-window} "$stage"/usr/bin/{kalmo,kalmo-window}; do
    [ -x "$program" ] && programs+=("$program")
done

# ARGUMENTS | EXIT CODE | FIRST LINE ON STANDARD OUTPUT | STANDARD ERROR, with NAME for the program
cases=(
    "--help|0|Usage: NAME [|"
    "--version|0|NAME $version|"
    "--version --bogus|0|NAME $version|"
    "--bogus|1||NAME: unknown argument '--bogus' (try --help)"
    "KALMO.DAT|1||NAME: unknown argument 'KALMO.DAT' (try --help)"
    "--help=yes|1||NAME: unknown argument '--help=yes' (try --help)"
    "-h|1||NAME: unknown argument '-h' (try --help)"
)

work=$E2E_ROOT/work home=$E2E_ROOT/home
for program in "${programs[@]}"; do
    name=$(basename "$program")
    for case in "${cases[@]}"; do
        IFS='|' read -r arguments code first_line err <<<"$case"
        rm -rf "$work" "$home" && mkdir "$work" "$home"
        # shellcheck disable=SC2086 # the arguments are split on purpose
        (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u KALMO_DIR -u XDG_DATA_HOME HOME="$home" \
            timeout 5 "$program" $arguments </dev/null >"$E2E_ROOT/out" 2>"$E2E_ROOT/err")
        actual_code=$?
        what="${program#"$E2E_ROOT"/} $arguments"
        e2e_expect_eq "$code" "$actual_code" "$what: exit code"
        if [ "$code" = 0 ]; then
            e2e_expect_contains "$(head -n 1 "$E2E_ROOT/out")" "${first_line//NAME/$name}" "$what: standard output"
        else
            e2e_expect_eq "" "$(cat "$E2E_ROOT/out")" "$what: standard output"
        fi
        e2e_expect_eq "${err//NAME/$name}" "$(cat "$E2E_ROOT/err")" "$what: standard error"
        e2e_expect_eq "" "$(find "$work" "$home" -mindepth 1)" "$what: no file made"
    done
done
e2e_done
