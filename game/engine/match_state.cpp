// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/engine/match_state.h"

namespace kalmo {

// Defines the globals that the match code shares and sizes the scroll buffer for the current
// layout.
uint8_t playerCount = 0;
uint8_t wellCount = 0;
PlayerState players[kMaxPlayers + 1];
WellState wells[kMaxPlayers + 1];
uint8_t currentPlayer = 0;
KeyCode lastKey;
std::vector<uint8_t> scrollBuffer;
uint8_t matchScoreTable = 1;

void SizeScrollBuffer() {
    constexpr size_t kScrollRows = 19;
    // Two bytes for each screen column, zeroed; player 1's well must be set before.
    scrollBuffer.assign(WellWidth(wells[players[1].well]) * kScrollRows * 2, 0);
}

}  // namespace kalmo
