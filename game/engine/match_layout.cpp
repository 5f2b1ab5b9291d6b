// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/engine/match_layout.h"

namespace kalmo {

namespace {

using enum MatchMode;

// Holds the fixed geometry of each supported player count and mode as a table row, and copies the
// matching row into the match globals. Rows count players and wells from 0 while the globals count
// from 1, hence the "- 1" in the copying loops. Array entries a row leaves out are zero and are
// not read, because the loops stop at the row's own counts.
struct Layout {
    int players;
    MatchMode mode;
    uint8_t wellCount;
    int8_t wellOf[kMaxPlayers];
    uint8_t left[kMaxPlayers];
    uint8_t right[kMaxPlayers];
    // Eight columns into the player's own 20-column strip, shared well or not: 21 + 8 = 29 and 41
    // + 8 = 49 for two players.
    int8_t spawnColumn[kMaxPlayers];
    uint8_t table;
};

// One player plays in the against-one-another row: his well is his own.
constexpr Layout kLayouts[] = {
    {1, AgainstOneAnother, 1, {1}, {31}, {50}, {39}, 1},
    {2, Common, 1, {1, 1}, {21}, {60}, {29, 49}, 2},
    {2, AgainstOneAnother, 2, {1, 2}, {21, 41}, {40, 60}, {29, 49}, 1},
    {3, Common, 1, {1, 1, 1}, {11}, {70}, {19, 39, 59}, 3},
    {3, AgainstOneAnother, 3, {1, 2, 3}, {11, 31, 51}, {30, 50, 70}, {19, 39, 59}, 1},
    {4, Common, 1, {1, 1, 1, 1}, {1}, {80}, {9, 29, 49, 69}, 4},
    {4, AgainstOneAnother, 4, {1, 2, 3, 4}, {1, 21, 41, 61}, {20, 40, 60, 80}, {9, 29, 49, 69}, 1},
    {4, TwoAgainstTwo, 2, {1, 1, 2, 2}, {1, 41}, {40, 80}, {9, 29, 49, 69}, 2},
};

}  // namespace

uint8_t SetUpLayout(int count, MatchMode mode) {
    if (count == 1) mode = AgainstOneAnother;
    for (const Layout& layout : kLayouts) {
        if (layout.players != count || layout.mode != mode) continue;
        playerCount = static_cast<uint8_t>(count);
        wellCount = layout.wellCount;
        for (int p = 1; p <= count; ++p) {
            players[p].well = layout.wellOf[p - 1];
            players[p].spawnColumn = layout.spawnColumn[p - 1];
        }
        for (int w = 1; w <= wellCount; ++w) {
            wells[w].left = layout.left[w - 1];
            wells[w].right = layout.right[w - 1];
        }
        return layout.table;
    }
    // No row fits, as with two players and TwoAgainstTwo; the globals keep their former values.
    return 0;
}

}  // namespace kalmo
