#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# kalmo's start against the terminal falling-block games of Debian's archive
# that are installed (bastet, petris, vitetris, tint; optional), side by
# side in one run: the time from exec to the last byte of the first screen
# on an 80 x 25 terminal, and the peak memory, medians of RUNS starts taken
# in turns. kalmo starts in a folder that holds its score file, as every
# start after the first does. A game whose first output is a line of plain
# text (tint asks for a level before it draws anything) shows no screen
# then: it is left out. Targets: the first screen within 2 times the
# fastest game's, the peak memory no more than the game that needs the most.
# Without any of the games it is skipped (exit 77).
#   tools/bench/first_screen.sh PATH/TO/kalmo [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tools/bench/bench_lib.sh"
kalmo=$(realpath "$1")
runs=${2:-21}
probe=$(dirname "$kalmo")/first_screen_probe
[ -x "$probe" ] || { echo "no $probe: build the target first_screen_probe" >&2; exit 2; }

peers=()
for name in bastet petris vitetris tint; do
    [ -x "/usr/games/$name" ] && peers+=("$name")
done
if [ ${#peers[@]} = 0 ]; then
    echo "skipped: no terminal falling-block game installed (Debian: apt-get install bastet petris vitetris tint)"
    exit 77
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
export TERM=xterm-256color LANG=C.UTF-8
"$probe" 200 -- "$kalmo" >/dev/null  # makes the score file

path_of() { if [ "$1" = kalmo ]; then echo "$kalmo"; else echo "/usr/games/$1"; fi; }
screens=()
for program in "${peers[@]}"; do
    if "$probe" 200 -- "$(path_of "$program")" </dev/null | grep -q "placed=1"; then
        screens+=("$program")
    else
        echo "$program: its first output is a line of text, not a screen: left out"
    fi
done
peers=("${screens[@]}")
[ ${#peers[@]} -gt 0 ] || { echo "skipped: no installed game draws a first screen"; exit 77; }

# One line "NAME MS KB" per start, the programs in turns.
for _ in $(seq "$runs"); do
    for program in kalmo "${peers[@]}"; do
        "$probe" 200 -- "$(path_of "$program")" </dev/null |
            sed -n "s/^first_screen_ms=\([0-9.]*\) .*peak_kb=\([0-9]*\).*/$program \1 \2/p"
    done
done >"$scratch/starts"

median() {  # NAME COLUMN
    awk -v n="$1" -v c="$2" '$1 == n { print $c }' "$scratch/starts" | sort -n |
        awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
fastest="" fastest_ms="" largest="" largest_kb=0
printf '%-10s %12s %10s\n' program "first ms" "peak KB"
for program in kalmo "${peers[@]}"; do
    ms=$(median "$program" 2) kb=$(median "$program" 3)
    printf '%-10s %12s %10s\n' "$program" "$ms" "$kb"
    [ "$program" = kalmo ] && { kalmo_ms=$ms kalmo_kb=$kb; continue; }
    if [ -z "$fastest" ] || awk -v a="$ms" -v b="$fastest_ms" 'BEGIN { exit !(a < b) }'; then
        fastest=$program fastest_ms=$ms
    fi
    [ "$kb" -gt "$largest_kb" ] && largest=$program largest_kb=$kb
done

status=0
bench_verdict "$(bench_ratio "$kalmo_ms" "$fastest_ms")" "<=" 2 "times ${fastest}'s" \
    "kalmo, exec to first complete screen (median of $runs)" || status=1
bench_verdict "$kalmo_kb" "<=" "$largest_kb" "KB (${largest}'s)" "kalmo, peak memory" || status=1
exit "$status"
