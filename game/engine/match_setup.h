// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A new match: the player count and mode asked for, the wells and spawn
// columns laid out, and rounds played until the players return to the menu.
#include <cstdint>

namespace kalmo {

void StartNewGame();
void PlayMatch(uint8_t table);

}  // namespace kalmo
