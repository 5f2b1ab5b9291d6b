#pragma once
// One round: the wells drawn afresh, then passes until the round ends. Each
// pass reads one key and offers it to every player in turn.
#include "game/engine/round_end.h"

namespace kalmo {

// Rows 1..20 of the well as empty cells.
void DrawEmptyWell(int well);

// The turn of player p in the current pass: the follow-up of his lock and a
// new piece when he has none, his key, then the drop or gravity. False when
// the turn ended the last well in play.
bool PlayTurn(int p);

// Returns the players' choice at the round end.
RoundChoice PlayRound();

}  // namespace kalmo
