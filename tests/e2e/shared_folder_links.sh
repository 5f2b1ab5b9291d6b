#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# A game folder that a group shares (mode 2775, no sticky bit), in which
# another player has put links to the player's files under the names the
# programs write: a highscore saved, punishment switched on and catview's
# T leave those files as they were, and the programs go on as after any
# failed save. Where the player made the links himself, they are followed.
# The two players are plain users (ids that need no account) that root
# becomes with setpriv.
#   shared_folder_links.sh KALMO CATVIEW
source "$(dirname "$0")/tmux_lib.sh"
kalmo=$1 catview=$2
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: only root can act as two plain users"
    [ -n "${CI:-}" ] && exit 1
    exit 77
fi
need_tools setpriv

player=4401 other=4402 keeper=4403 group=4400
as_player=(setpriv "--reuid=$player" "--regid=$group" "--groups=$group")
chmod 755 "$E2E_ROOT"
home=$E2E_ROOT/home
mkdir -m 700 "$home"
chown $player:$group "$home"
shared=$E2E_ROOT/shared
mkdir "$shared"
chown $keeper:$group "$shared"
chmod 2775 "$shared"

players_file() {  # FILE BYTES-COMMAND...
    local file=$1
    shift
    "$@" >"$file"
    chown $player:$group "$file"
    chmod 600 "$file"
}
link() {  # OWNER NAME TARGET: a link in the shared folder
    ln -sfn "$3" "$shared/$2"
    chown -h "$1:$group" "$shared/$2"
}
bytes() { od -An -v -tu1 "$1" | tr -s ' \n' ' '; }

for owner in $other $player; do
    # Speed 14 and 14 rows of garbage end the round in seconds.
    players_file "$shared/KALMO.DAT" eval '{ head -c 32 /dev/zero; printf "\016\016\000"; }'
    # His own link leads to an empty file, which a save fills.
    if [ "$owner" = "$player" ]; then
        players_file "$home/keys" true
    else
        players_file "$home/keys" printf 'the player'"'"'s keys'
    fi
    link "$owner" KALMO.SCR "$home/keys"
    e2e_start -d "$shared" -- "${as_player[@]}" "$kalmo"
    play_to_highscore Ann
    e2e_keys q
    e2e_wait_exit
    e2e_expect_eq 0 "$E2E_EXIT_CODE" "exit code after a highscore, KALMO.SCR a link of user $owner"
    if [ "$owner" = "$player" ]; then
        e2e_expect_eq 13600 "$(stat -c %s "$home/keys")" "the score file behind the player's link"
    else
        e2e_expect_eq "the player's keys" "$(cat "$home/keys")" "the file behind another's link"
    fi
    e2e_expect_eq "KALMO.DAT KALMO.SCR" "$(cd "$shared" && shopt -s dotglob nullglob && echo *)" \
        "the shared folder after a highscore, KALMO.SCR a link of user $owner"
    rm "$shared/KALMO.SCR"

    players_file "$home/settings" eval 'head -c 35 /dev/zero'
    link "$owner" KALMO.DAT "$home/settings"
    e2e_start -d "$shared" -- "${as_player[@]}" "$kalmo"
    e2e_keys x
    e2e_wait_for "punishment: no"
    e2e_keys u
    e2e_wait_for "punishment: yes"
    e2e_keys q
    e2e_wait_exit
    e2e_expect_eq 0 "$E2E_EXIT_CODE" "exit code after punishment, KALMO.DAT a link of user $owner"
    e2e_expect_eq " $(printf '0 %.0s' $(seq 34))$([ "$owner" = "$player" ] && echo 1 || echo 0) " \
        "$(bytes "$home/settings")" "the settings behind a link of user $owner"

    players_file "$home/notes" printf 'the player'"'"'s notes'
    link "$owner" PRODUKTE.TXT "$home/notes"
    e2e_start -d "$shared" -- "${as_player[@]}" "$catview"
    e2e_wait_for "Zle:0001"
    e2e_keys t
    if [ "$owner" = "$player" ]; then
        e2e_wait_until '[ "$(head -c 3 "$home/notes")" != "the" ]' 10 "the text file"
    else
        sleep 1
    fi
    e2e_wait_for "Zle:0001"
    e2e_keys Escape
    e2e_wait_exit
    e2e_expect_eq 36 "$E2E_EXIT_CODE" "catview's exit code, PRODUKTE.TXT a link of user $owner"
    if [ "$owner" = "$player" ]; then
        [ -s "$home/notes" ] || e2e_fail "nothing written behind the player's link"
        e2e_expect_eq 0 "$(grep -vc $'\r$' "$home/notes")" "the text file behind the player's link"
    else
        e2e_expect_eq "the player's notes" "$(cat "$home/notes")" "the file behind another's link"
    fi
    rm -f "$shared/PRODUKTE.TXT" "$shared/KALMO.DAT" "$shared/KALMO.SCR"
done
e2e_done
