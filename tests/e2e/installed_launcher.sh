#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The installed kalmo command: it picks the game folder (option, KALMO_DIR,
# XDG_DATA_HOME, ~/.local/share), makes it once with the default settings in
# it, keeps what the player changed, and refuses folders it cannot use with a
# message and exit code 1. The folder rules run against a stand-in game that
# notes where it was started; the real game then plays twice in one folder.
#   installed_launcher.sh CMAKE BUILD_DIR VERSION HAS_WINDOW(0|1)
source "$(dirname "$0")/tmux_lib.sh"
cmake=$1 build=$2 version=$3 has_window=$4

stage=$E2E_ROOT/stage
DESTDIR=$stage "$cmake" --install "$build" --prefix /usr >/dev/null || e2e_fail "cmake --install"
usr=$stage/usr
default=$usr/share/kalmo/KALMO.DAT

# A copy of the installation whose games only write down their folder.
fake=$E2E_ROOT/fake
cp -a "$stage" "$fake"
for game in "$fake"/usr/libexec/kalmo/*; do
    printf '#!/bin/sh\npwd > "$STARTED_IN"\necho "$@" > "$STARTED_IN.args"\n' >"$game"
done
started_in=$E2E_ROOT/started_in
launch() {  # LAUNCHER [ENV...] -- [ARGS...]: runs it in $cwd and sets status and message
    local launcher=$1 vars=()
    shift
    while [ "$1" != -- ]; do vars+=("$1"); shift; done
    shift
    rm -f "$started_in"
    message=$(cd "$cwd" && env -i PATH="$PATH" STARTED_IN="$started_in" "${vars[@]}" \
        "$fake/usr/bin/$launcher" "$@" 2>&1)
    status=$?
}

cwd=$E2E_ROOT/cwd
home=$E2E_ROOT/home
mkdir -p "$cwd" "$home"
# Each case: environment, then --, then the arguments; and the folder expected.
cases=(
    "XDG_DATA_HOME=$E2E_ROOT/xdg HOME=$home --|$E2E_ROOT/xdg/kalmo"
    "HOME=$home --|$home/.local/share/kalmo"
    "XDG_DATA_HOME=relative HOME=$home --|$home/.local/share/kalmo"
    "KALMO_DIR=$E2E_ROOT/from_env HOME=$home --|$E2E_ROOT/from_env"
    "KALMO_DIR=$E2E_ROOT/from_env -- --dir $E2E_ROOT/from_option|$E2E_ROOT/from_option"
    "HOME=$home -- --dir=-dashed|$cwd/-dashed"
    "HOME=$home -- --dir -|$cwd/-"
)
for case in "${cases[@]}"; do
    read -r -a words <<<"${case%|*}"
    expected=${case#*|}
    launch kalmo "${words[@]}"
    e2e_expect_eq "0:" "$status:$message" "exit code and message for: ${case%|*}"
    e2e_expect_eq "$expected" "$(cat "$started_in" 2>/dev/null)" "the folder for: ${case%|*}"
    cmp -s "$default" "$expected/KALMO.DAT" || e2e_fail "no default KALMO.DAT in $expected"
done

# Blanks and a leading dash in one name, which must reach mkdir, cp and cd
# whole.
odd="-odd name"
launch kalmo HOME="$home" -- --dir "$odd"
e2e_expect_eq "0:$cwd/$odd" "$status:$(cat "$started_in")" "a folder named '$odd'"
cmp -s "$default" "$cwd/$odd/KALMO.DAT" || e2e_fail "no default KALMO.DAT in '$odd'"

# The player's files stay as they are, also a settings file in lower case.
mine=$E2E_ROOT/mine
mkdir -p "$mine"
printf 'mine' >"$mine/kalmo.dat"
launch kalmo -- --dir "$mine"
e2e_expect_eq "0" "$status" "exit code with a kalmo.dat of the player's"
e2e_expect_eq "kalmo.dat" "$(ls "$mine")" "no KALMO.DAT beside the player's kalmo.dat"
e2e_expect_eq "mine" "$(cat "$mine/kalmo.dat")" "the player's kalmo.dat"

# Another user swaps the KALMO.DAT being made for a link of his, over and
# over, from the moment it is there; a stand-in (perl, which every Debian
# system has) does it as fast as it can. The first copy must never be
# written through his link: not into a file of the player's, nor into a
# file it would make where a link to nothing points.
swapped=$E2E_ROOT/swapped
mkdir -p "$swapped" "$E2E_ROOT/nowhere"
races=(
    "$E2E_ROOT/players_file|a file of the player's"
    "$E2E_ROOT/nowhere/made|a missing file"
)
for race in "${races[@]}"; do
    target=${race%|*}
    [ "$target" = "$E2E_ROOT/nowhere/made" ] || printf 'mine' >"$target"
    perl -e '($file, $target) = @ARGV;
        while (1) { symlink($target, "$file.swap") && rename("$file.swap", $file) if lstat($file) && -f _ }' \
        "$swapped/KALMO.DAT" "$target" &
    swapper=$!
    for _ in $(seq 30); do
        rm -f "$swapped/KALMO.DAT"
        launch kalmo -- --dir "$swapped"
    done
    kill "$swapper"
    wait "$swapper" 2>/dev/null
    if [ "$target" = "$E2E_ROOT/nowhere/made" ]; then
        [ ! -e "$target" ] || e2e_fail "the first copy made a file through a link to ${race#*|}"
    else
        e2e_expect_eq "mine" "$(cat "$target")" "the first copy and a link to ${race#*|}"
    fi
    e2e_expect_eq "" "$(find "$swapped" -mindepth 1 -maxdepth 1 ! -name KALMO.DAT ! -name KALMO.DAT.swap -printf '%f\n' | sort)" \
        "what the first copies left"
done

# Refusals: the message names the problem, the game is not started.
touch "$E2E_ROOT/a_file"
refusals=(
    "-- --dir $E2E_ROOT/a_file/sub|cannot make the game folder '$E2E_ROOT/a_file/sub'"
    "-- --dir $E2E_ROOT/a_file|cannot make the game folder '$E2E_ROOT/a_file': File exists"
    "-- --dir|--dir needs a folder name"
    "-- --dir=|--dir needs a folder name, not an empty one"
    "-- --level 3|unknown argument '--level'"
    "--|HOME is not set"
)
for refusal in "${refusals[@]}"; do
    read -r -a words <<<"${refusal%|*}"
    launch kalmo "${words[@]}"
    e2e_expect_eq 1 "$status" "exit code for: ${refusal%|*}"
    e2e_expect_contains "$message" "kalmo: ${refusal#*|}" "message for: ${refusal%|*}"
    [ ! -e "$started_in" ] || e2e_fail "the game started for: ${refusal%|*}"
done
# A folder without write permission (root may write anywhere).
if [ "$(id -u)" -ne 0 ]; then
    mkdir -p "$E2E_ROOT/locked"
    chmod 555 "$E2E_ROOT/locked"
    launch kalmo -- --dir "$E2E_ROOT/locked"
    e2e_expect_eq "1" "$status" "exit code for a read-only folder"
    e2e_expect_contains "$message" "is not writable" "message for a read-only folder"
fi

launch kalmo -- --version
e2e_expect_eq "0:kalmo $version" "$status:$message" "--version"

if [ "$has_window" = 1 ]; then
    launch kalmo-window HOME="$home" -- --dir "$E2E_ROOT/window"
    e2e_expect_eq "0:$E2E_ROOT/window" "$status:$(cat "$started_in")" "the window game's folder"
    cmp -s "$default" "$E2E_ROOT/window/KALMO.DAT" || e2e_fail "no default KALMO.DAT for the window game"
    # Its own options go through to the game, in their order.
    launch kalmo-window HOME="$home" -- --fullscreen --scale 2 --dir "$E2E_ROOT/window" --aspect=square --font "a b"
    e2e_expect_eq "0:--fullscreen --scale 2 --aspect=square --font a b" "$status:$(cat "$started_in.args")" \
        "the window game's options"
    launch kalmo-window HOME="$home" -- --dir "$E2E_ROOT/window" --scale
    e2e_expect_eq "1:kalmo-window: --scale needs a value (try --help)" "$status:$message" "an option without its value"
    launch kalmo HOME="$home" -- --fullscreen
    e2e_expect_eq "1:kalmo: unknown argument '--fullscreen' (try --help)" "$status:$message" "no window options for kalmo"
fi

# The real game: the first start makes the folder with the default keys of
# every player; punishment is switched on.
xdg=$E2E_ROOT/data
folder=$xdg/kalmo
keys=("left :right:up   :down " "a    :d    :w    :s    " "j    :l    :i    :k    "
      "f    :h    :t    :g    ")
e2e_start -- env -u KALMO_DIR XDG_DATA_HOME="$xdg" HOME="$home" "$usr/bin/kalmo"
e2e_wait_for "████████"
e2e_keys Space
e2e_wait_for "define keys"
e2e_keys d
for player in 1 2 3 4; do
    e2e_wait_for " Player 1 "
    e2e_keys $player
    e2e_wait_for "move to the left"
    shown=""
    for row in 11 12 13 14; do shown+="$(e2e_text 47 $row 5):"; done
    e2e_expect_eq "${keys[$((player - 1))]}:" "$shown" "the keys of player $player"
    e2e_keys Escape
    e2e_wait_gone "move to the left"
done
e2e_keys Escape
e2e_wait_for "punishment: no"
e2e_keys u
e2e_wait_for "punishment: yes"
e2e_keys q
e2e_wait_exit
e2e_expect_eq 0 "$E2E_EXIT_CODE" "exit code of the first game"
e2e_expect_eq "KALMO.DAT KALMO.SCR" "$(cd "$folder" && shopt -s nullglob && echo *)" "the game folder"
e2e_expect_eq "" "$(ls "$E2E_WORKDIR")" "nothing in the folder kalmo was started in"
e2e_expect_eq 13600 "$(stat -c %s "$folder/KALMO.SCR")" "the score file"
changed=$(od -An -v -tu1 "$folder/KALMO.DAT" | tr -s ' \n' ' ')
e2e_expect_eq "$(od -An -v -tu1 -N34 "$default" | tr -s ' \n' ' ')1 " "$changed" \
    "the default settings with punishment on"
scores=$(cksum <"$folder/KALMO.SCR")

# The second start keeps both files.
e2e_start -- env -u KALMO_DIR XDG_DATA_HOME="$xdg" HOME="$home" "$usr/bin/kalmo"
e2e_wait_for "████████"
e2e_keys Space
e2e_wait_for "punishment: yes"
e2e_keys q
e2e_wait_exit
e2e_expect_eq 0 "$E2E_EXIT_CODE" "exit code of the second game"
e2e_expect_eq "$changed" "$(od -An -v -tu1 "$folder/KALMO.DAT" | tr -s ' \n' ' ')" "KALMO.DAT after the second start"
e2e_expect_eq "$scores" "$(cksum <"$folder/KALMO.SCR")" "KALMO.SCR after the second start"
e2e_done
