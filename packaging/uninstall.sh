#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Removes what `cmake --install BUILD_DIR --prefix PREFIX` puts in place,
# under $DESTDIR when it is set: the files that installation would make now
# (found by making it in a scratch folder), then the programs' own folders
# when they are left empty. Nothing else goes, the players' game folders
# least of all.
#   uninstall.sh CMAKE BUILD_DIR PREFIX
set -euo pipefail
cmake=$1 build=$2 prefix=$3
target=${DESTDIR:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

DESTDIR=$scratch "$cmake" --install "$build" --prefix "$prefix" >/dev/null
cd "$scratch"
find . ! -type d | sed 's|^\.||' | sort | while IFS= read -r file; do
    if [ -e "$target$file" ] || [ -L "$target$file" ]; then
        rm -f -- "$target$file"
        echo "removed $target$file"
    fi
done
find . -depth -type d -name kalmo | sed 's|^\.||' | while IFS= read -r folder; do
    rmdir --ignore-fail-on-non-empty -- "$target$folder" 2>/dev/null || true
done
