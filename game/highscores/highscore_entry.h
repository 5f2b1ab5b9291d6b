// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Filing a well's result at the end of a round, with its players' names.
#include <cstdint>

#include "toolkit/line_editor.h"

namespace kalmo {

// The keys that end a player's name entry: Enter only.
extern EndKeys NameEndKeys;
void SetUpNameEndKeys();

// Inserts the result of `well` (score at least 0) into score table `table`
// (1..4). When it places, announces the place over the well and lets every
// player of the well, in player order, type his name, starting from the name
// he typed last; the table is then cut back to 50 entries. The table is
// first read again from the score file, and an entry that makes it waits
// among the unsaved ones. True when the entry made the table. Does not write
// the score file.
bool RecordHighscore(uint8_t table, uint8_t well);

}  // namespace kalmo
