// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The engine's records of the players and wells and the match globals. The
// screen is the board: no grid is kept here.
#include <cstdint>
#include <vector>

#include "support/text.h"
#include "toolkit/keyboard.h"

namespace kalmo {

struct PlayerState {
    KeyCode keyLeft;
    KeyCode keyRight;
    KeyCode keyRotate;
    KeyCode keyDrop;
    int32_t lastFallTick;
    int32_t level;
    Text name;  // at most 13 characters
    uint8_t pieceCount;
    int8_t spawnColumn;
    int8_t x;
    int8_t y;
    int8_t shape;
    int8_t rotation;
    int8_t nextShape;
    int8_t well;
    // False while a piece whose spawn place was covered waits off the screen.
    bool onScreen;
};

struct WellState {
    uint8_t wins;
    uint8_t left;
    uint8_t right;
    int32_t score;
    uint8_t alive;
    uint16_t lines;
};

// Screen columns of a well, two to a cell.
inline uint8_t WellWidth(const WellState& w) { return static_cast<uint8_t>(w.right - w.left + 1); }

enum class MatchMode { Common, AgainstOneAnother, TwoAgainstTwo };

constexpr int kMaxPlayers = 4;
constexpr int kMaxNameLength = 13;

extern uint8_t playerCount;
extern uint8_t wellCount;
// Indexed 1..4; element 0 is unused so numbers read as in the game.
extern PlayerState players[kMaxPlayers + 1];
extern WellState wells[kMaxPlayers + 1];
extern uint8_t currentPlayer;
extern KeyCode lastKey;
// The cells that move when rows go down or up in a well.
extern std::vector<uint8_t> scrollBuffer;
// Room in scrollBuffer for the rows above the bottom one; all wells of a
// layout are as wide as the first player's.
void SizeScrollBuffer();
// The score table (1..4) that the round ends of the current match record into.
extern uint8_t matchScoreTable;

}  // namespace kalmo
