#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Fuzzes catview's document decoders and viewer for a short while (30 s by
# default, FUZZ_SECONDS to change) in a clang build of its own. Without
# clang++ it is skipped, or fails in CI (tests/need_tools.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/need_tools.sh"
need_tools clang++
# Absolute: the viewer under test changes the working directory.
build=$(realpath -m "${FUZZ_BUILD:-$root/build-fuzz}")
seconds=${FUZZ_SECONDS:-30}

# CMake drops the cache of a build folder whose compiler has changed, and the
# options given with it (KALMO_FUZZ above all): a clang++ found elsewhere on
# the PATH than before calls for a fresh configuration.
compiler=$(command -v clang++)
cached=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
fresh=()
if [ -n "$cached" ] && [ "$cached" != "$compiler" ]; then
    echo "clang++ is $compiler now, no longer $cached: configuring $build afresh"
    fresh=(--fresh)
fi
cmake "${fresh[@]}" -S "$root" -B "$build" -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKALMO_FUZZ=ON -DKALMO_SANITIZE=ON -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target catview_fuzz catview_document

# Seeds: the shipped document and a few small ones in its format.
corpus=$build/catview-fuzz-corpus
mkdir -p "$corpus"
perl -0777 -ne '/kBlock\[\] =(.*?);\n/s or exit 1; my $b = $1; print $1 while $b =~ /"((?:[^"\\]|\\.)*)"/g' \
    "$build/catview/embedded_document.cpp" |
    perl -pe 's/\\([0-7]{3})/chr(oct($1))/ge' > "$corpus/shipped"
printf 'PRODUKTE.TXT\0\x1f\x30\x70%80s\x03\x00~#Ieins\r\xff\x0d-~0Czwei~07\r~#5\tdrei~Z~7Z\r' '' > "$corpus/small"

"$build/bin/catview_fuzz" -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$corpus"
