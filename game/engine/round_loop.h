// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One round: the wells drawn afresh, then passes until the round ends. Each
// pass reads one key and offers it to every player in turn.
#include <cstdint>

#include "game/engine/round_end.h"

namespace kalmo {

// Rows 1..20 of the well as empty cells.
void DrawEmptyWell(int well);

// The turn of player p in the current pass: the follow-up of his lock and a
// new piece when he has none, his key, then the drop or gravity. False when
// the turn ended the last well in play.
bool PlayTurn(int p);

// The tick from which a pass has something to do, when no key comes: at
// once for a player without a piece (his next one spawns), else the earliest
// gravity step; a step that met another player's piece is tried again at
// once, and at level 15 a piece falls in every pass.
int32_t NextTurnTick(int32_t now);

// Returns the players' choice at the round end.
RoundChoice PlayRound();

}  // namespace kalmo
