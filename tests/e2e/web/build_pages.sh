#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the two pages, as `make web` does, into the folder given.
#   build_pages.sh <source folder> <pages folder> <make_icons>
set -eu
source "$(dirname "$0")/../../need_tools.sh"
need_tools emcmake emcc node
cd "$1"
make --no-print-directory web WEB_BUILD="$2" MAKE_ICONS="$3" JOBS="${JOBS:-8}"
