// SPDX-License-Identifier: GPL-2.0-or-later
// Random keys over many matches of every mode: between turns every cell of a
// well in play holds one of the three cell codes, and every falling cell
// belongs to a falling piece.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

#include "game/engine/engine_test_support.h"
#include "game/engine/match_setup.h"

namespace kalmo {

namespace {

using Cell = std::pair<int, int>;  // first column, row

// Plays whole matches with pseudo-random keys and compares two views of the board: the player
// records and the characters on the screen. PieceCells turns a record into the cells its piece
// covers, ExpectBoardSound holds those against the screen well by well, and the test gives each
// run a fresh machine and script. The check reads the globals and the screen as the run left them,
// so it has to come before the next EngineBoard is built.
std::set<Cell> PieceCells(const PlayerState& p) {
    std::set<Cell> cells;
    for (int i = 1; i <= 4; ++i)
        for (int k = 0; k < 4; ++k)
            if (ShapeRow(p.shape, p.rotation, i) & (2 << k))
                cells.insert({p.x - 2 + 2 * k, p.y + i - 1});
    return cells;
}

// Checks both directions: a drawn piece's cells must be falling or locked on the screen, and a
// falling cell found in the well must be in the set gathered from the pieces. A failed ASSERT
// leaves only this function, so the caller has to ask for fatal failures itself.
void ExpectBoardSound(const pc::headless::Machine& m, const std::string& context) {
    for (int w = 1; w <= wellCount; ++w) {
        if (!wells[w].alive) continue;
        std::set<Cell> owned;
        for (int p = 1; p <= playerCount; ++p) {
            const PlayerState& player = players[p];
            ASSERT_GE(player.shape, 0) << context;
            ASSERT_LE(player.shape, 7) << context;
            if (player.well != w || player.shape == 0) continue;
            ASSERT_GE(player.rotation, 1) << context;
            ASSERT_LE(player.rotation, 4) << context;
            ASSERT_GE(player.y, 1) << context;
            ASSERT_LE(player.y, 20) << context;
            // A waiting piece is not drawn, so the cells at its place may be anything and it can
            // own no falling cell.
            if (!player.onScreen) continue;
            for (const Cell& cell : PieceCells(player)) {
                const uint8_t ch = m.CharAt(cell.first, cell.second);
                EXPECT_TRUE(ch == kFallingCell || ch == kLockedCell) << context << " player " << p;
                owned.insert(cell);
            }
        }
        for (int row = 1; row <= 20; ++row) {
            for (int c = wells[w].left; c <= wells[w].right; c += 2) {
                const uint8_t ch = m.CharAt(c, row);
                const std::string where = context + " well " + std::to_string(w) + " cell " +
                                          std::to_string(c) + "," + std::to_string(row);
                ASSERT_EQ(ch, m.CharAt(c + 1, row)) << where;
                ASSERT_TRUE(ch == kEmptyCell || ch == kLockedCell || ch == kFallingCell)
                    << where << " holds " << int{ch};
                if (ch == kEmptyCell) {
                    ASSERT_EQ(m.AttrAt(c, row), WellColour(w)) << where;
                }
                if (ch == kFallingCell) {
                    ASSERT_TRUE(owned.count({c, row})) << where << " belongs to no piece";
                }
            }
        }
    }
}

// Starts another match when one is left, so the rest of the script still gets played. It never
// returns by itself; Machine::Run has to end it.
void PlayMatchesForEver() {
    for (;;) StartNewGame();
}

TEST(EngineMonkey, RandomKeysKeepEveryBoardSound) {
    using namespace pc::keys;
    const char* layouts[] = {"1", "2c", "2a", "3c", "3a", "4c", "4a", "42"};
    const std::vector<pc::Keystroke> keys = [] {
        std::vector<pc::Keystroke> k{Left, Right, Up, Down, Left, Right, Up, Down, Esc, Enter};
        for (char c : std::string("adwsjlik4685adwsjlik4685nrca1234zx "))
            k.push_back(pc::KeystrokeForChar(static_cast<uint8_t>(c)));
        return k;
    }();
    // A fixed seed and plain remainders repeat the same runs each time, so the layout and run
    // number in a failure message are enough to find it again.
    std::mt19937 generator(20041);
    const auto random = [&generator] { return static_cast<uint32_t>(generator()); };
    int checksInPlay = 0;
    int runs = 0;
    for (const char* layout : layouts) {
        for (int run = 0; run < 30; ++run, ++runs) {
            EngineBoard board(1, MatchMode::AgainstOneAnother, {.startTick = random()});
            GameSettings = {static_cast<uint8_t>(random() % 15),
                            static_cast<uint8_t>(random() % 15),
                            static_cast<uint8_t>(random() % 2)};
            // Has to follow the constructor, which clears all the keys; SetUpLayout leaves them
            // alone.
            EngineBoard::BindKeys();
            board.machine.Type(layout);
            const int count = 100 + static_cast<int>(random() % 500);
            for (int i = 0; i < count; ++i) {
                board.machine.Wait(random() % 4 == 0 ? random() % 40 : 0);
                board.machine.Press(keys[random() % keys.size()]);
            }
            board.machine.Wait(random() % 200);
            board.machine.Run(PlayMatchesForEver);
            // substr counts from 0, so this reads columns 65 to 73; a run that stopped outside
            // play is not checked.
            if (board.machine.Row(24).substr(64, 9) != "ESC=pause") continue;
            ++checksInPlay;
            ExpectBoardSound(board.machine, std::string(layout) + " run " + std::to_string(run));
            if (HasFatalFailure()) return;
        }
    }
    // Most runs stop in the middle of play, where the board is checked.
    EXPECT_GT(checksInPlay, runs / 3);
}

}  // namespace

}  // namespace kalmo
