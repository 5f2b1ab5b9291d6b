// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where the wells and the players' pieces lie for each player count and mode.
#include <cstdint>

#include "game/engine/match_state.h"

namespace kalmo {

// Sets playerCount, wellCount, every player's well and spawn column and every
// well's columns for the layout; returns the layout's score table (1..4), the
// number of players who share one well.
uint8_t SetUpLayout(int playerCount, MatchMode mode);

}  // namespace kalmo
