// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/engine/match_setup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine/engine_test_support.h"

namespace kalmo {

namespace {

// Runs StartNewGame on scripted keys and checks the globals and the screen it leaves behind.
// Scripts that stop during play show the state just after setup; others go on to the end of a
// match or leave a chooser by Esc. The flag tells the two endings apart: RunStartNewGame clears it
// first and sets it only when StartNewGame has returned, so it stays false if the run is cut off
// inside a match.
bool matchReturned;
void RunStartNewGame() {
    matchReturned = false;
    StartNewGame();
    matchReturned = true;
}

// Expected result of one script. The vectors count from 0, so player p and well w are found at p -
// 1 and w - 1; columns holds the first and last screen column of each well.
struct LayoutRow {
    const char* keys;  // player count, then the mode's hotkey
    uint8_t wellCount;
    std::vector<int> wellOf;
    std::vector<std::pair<int, int>> columns;
    std::vector<int> spawnColumns;
    uint8_t table;
};

const LayoutRow kLayoutRows[] = {
    {"1", 1, {1}, {{31, 50}}, {39}, 1},
    {"2c", 1, {1, 1}, {{21, 60}}, {29, 49}, 2},
    {"2a", 2, {1, 2}, {{21, 40}, {41, 60}}, {29, 49}, 1},
    {"3c", 1, {1, 1, 1}, {{11, 70}}, {19, 39, 59}, 3},
    {"3a", 3, {1, 2, 3}, {{11, 30}, {31, 50}, {51, 70}}, {19, 39, 59}, 1},
    {"4c", 1, {1, 1, 1, 1}, {{1, 80}}, {9, 29, 49, 69}, 4},
    {"4a", 4, {1, 2, 3, 4}, {{1, 20}, {21, 40}, {41, 60}, {61, 80}}, {9, 29, 49, 69}, 1},
    {"42", 2, {1, 1, 2, 2}, {{1, 40}, {41, 80}}, {9, 29, 49, 69}, 2},
};

TEST(MatchSetup, EveryLayoutPutsWellsAndFirstPiecesInTheirColumns) {
    for (const auto& row : kLayoutRows) {
        EngineBoard board;
        // The short wait lets the first pieces appear and ends the script while they are still
        // near the top.
        board.machine.Type(row.keys).Wait(3);
        board.machine.Run(RunStartNewGame);
        ASSERT_FALSE(matchReturned) << row.keys;
        EXPECT_EQ(playerCount, row.wellOf.size()) << row.keys;
        EXPECT_EQ(wellCount, row.wellCount) << row.keys;
        EXPECT_EQ(matchScoreTable, row.table) << row.keys;
        for (int w = 1; w <= wellCount; ++w) {
            const auto [left, right] = row.columns[w - 1];
            EXPECT_EQ(wells[w].left, left);
            EXPECT_EQ(wells[w].right, right);
            for (int c = left; c <= right; ++c) {
                EXPECT_EQ(board.machine.CharAt(c, 20), kEmptyCell) << row.keys << " column " << c;
                EXPECT_EQ(board.machine.AttrAt(c, 20), WellColour(w))
                    << row.keys << " column " << c;
            }
            // The column next to a well must not have its colour, which pins down both edges.
            // Wells that touch column 1 or 80 have no neighbour there to look at.
            if (left > 1) {
                EXPECT_NE(board.machine.AttrAt(left - 1, 20), WellColour(w)) << row.keys;
            }
            if (right < 80) {
                EXPECT_NE(board.machine.AttrAt(right + 1, 20), WellColour(w)) << row.keys;
            }
        }
        for (int p = 1; p <= playerCount; ++p) {
            EXPECT_EQ(players[p].well, row.wellOf[p - 1]) << row.keys;
            const int spawn = row.spawnColumns[p - 1];
            EXPECT_EQ(players[p].x, spawn) << row.keys;
            // Grid column 2 of row 2 is filled in rotation 1 of every shape.
            EXPECT_EQ(board.machine.CharAt(spawn + 2, 2), kFallingCell)
                << row.keys << " player " << p;
            // A piece's four-cell grid covers columns spawn - 2 to spawn + 5, so this cell and the
            // one at spawn + 8 lie outside it. For spawn column 39 the grid is 37 to 44 and the
            // cells looked at start at 35 and 47.
            EXPECT_EQ(board.machine.CharAt(spawn - 4, 2), kEmptyCell)
                << row.keys << " player " << p;
            EXPECT_EQ(board.machine.CharAt(spawn + 8, 2), kEmptyCell)
                << row.keys << " player " << p;
        }
        // 19 rows of two bytes for each column make the 38: a well of 20 columns needs 760 bytes,
        // one of 80 needs 3040.
        EXPECT_EQ(scrollBuffer.size(),
                  static_cast<size_t>(row.columns[0].second - row.columns[0].first + 1) * 38);
    }
}

TEST(MatchSetup, TheBackdropStandsOutsideTheWells) {
    EngineBoard board;
    board.machine.Type("1").Wait(3);
    board.machine.Run(RunStartNewGame);
    // Columns 30 and 51 are the ones just outside the single player's well, 31 to 50.
    for (int c : {1, 30, 51, 80}) EXPECT_EQ(board.machine.CharAt(c, 22), kBackdropCell) << c;
    EXPECT_EQ(board.machine.AttrAt(1, 19), 0x17);
}

// With no keys typed, Esc answers the player count chooser; after a digit it answers the mode
// chooser.
TEST(MatchSetup, EscInEitherChooserReturnsWithoutAMatch) {
    for (const char* keys : {"", "2", "3", "4"}) {
        EngineBoard board;
        // The constructor has already laid out one player, so the count is zeroed to show that
        // SetUpLayout was not called again.
        playerCount = 0;
        board.machine.Type(keys).Press(pc::keys::Esc).Wait(3);
        board.machine.Run(RunStartNewGame);
        EXPECT_TRUE(matchReturned) << keys;
        EXPECT_EQ(playerCount, 0) << keys;
        EXPECT_EQ(board.machine.Row(25).substr(67, 13), "ESC=main menu");
        EXPECT_EQ(board.machine.AttrAt(68, 25), 0x8F);
    }
}

TEST(MatchSetup, TheModeChooserOffersTwoAgainstTwoOnlyToFourPlayers) {
    for (const char* keys : {"2", "3", "4"}) {
        EngineBoard board;
        board.machine.Type(keys).Wait(3);
        board.machine.Run(RunStartNewGame);
        EXPECT_EQ(board.machine.Row(12).substr(28, 22), " common               ") << keys;
        EXPECT_EQ(board.machine.Row(13).substr(28, 22), " against one another  ") << keys;
        // Compares two truth values: the line must be there for four players and must be missing
        // for two or three.
        EXPECT_EQ(board.machine.Row(14).substr(28, 22) == " 2 against 2          ", keys[0] == '4')
            << keys;
    }
}

TEST(MatchSetup, TwoRoundsOfEveryModePlayToGameOverAndTheMatchReturnsToTheMenu) {
    for (const auto& row : kLayoutRows) {
        EngineBoard board;
        GameSettings = {6, 4, 1};
        EngineBoard::BindKeys();
        board.machine.Type(row.keys);
        // Every player turns and drops now and then; each round ends by game
        // over before its "next round" or "return to main menu" is typed.
        for (int round = 1; round <= 2; ++round) {
            for (int i = 0; i < 150; ++i) {
                // Spread the pieces: i % 9 steps left or right of the spawn column.
                const int steps = i % 9 - 4;
                // The letters and digits move players 2 to 4 and the arrow moves player 1, so one
                // script serves all the layouts. With i = 0 everybody goes four steps left, with i
                // = 8 four steps right.
                for (int k = 0; k < std::abs(steps); ++k) {
                    board.machine.Type(steps < 0 ? "aj4" : "dl6")
                        .Press(steps < 0 ? pc::keys::Left : pc::keys::Right);
                }
                board.machine.Type("wik8")
                    .Press(pc::keys::Up)
                    .Wait(7)
                    .Type("sk5")
                    .Press(pc::keys::Down);
            }
            // The long wait lets the pieces go on falling without keys until the wells are full;
            // only then is the question at the round's end answered.
            board.machine.Wait(4000).Type(round == 1 ? "n" : "r");
        }
        board.machine.Wait(3);
        board.machine.Run(RunStartNewGame);
        ASSERT_TRUE(matchReturned) << row.keys;
        int winsTotal = 0;
        for (int w = 1; w <= wellCount; ++w) {
            EXPECT_EQ(wells[w].alive, 0);
            const std::string gameOver =
                board.machine.Row(10).substr(wells[w].left - 1, wells[w].right - wells[w].left + 1);
            EXPECT_NE(gameOver.find("game over"), std::string::npos) << row.keys << " well " << w;
            EXPECT_GE(wells[w].score, 0);
            winsTotal += wells[w].wins;
        }
        // Each of the two rounds gives one win, whatever the number of wells.
        EXPECT_EQ(winsTotal, 2) << row.keys;
        // The winner's counter line shows its final result.
        int winner = wellCount;
        // Only a strictly higher score replaces the winner, so on equal scores the well with the
        // higher number stays.
        for (int w = wellCount; w >= 1; --w)
            if (wells[w].score > wells[winner].score) winner = w;
        const WellState& won = wells[winner];
        // Extra space between the three numbers in wells wider than 20 columns: 0 for 20 columns,
        // (39 - 19) / 2 = 10 for 40, 30 for 80.
        const int gap = (won.right - won.left - 19) / 2;
        const std::string line = board.machine.Row(21).substr(won.left, 18 + 2 * gap);
        EXPECT_EQ(std::stoi(line.substr(0, 3)), won.wins) << row.keys;
        EXPECT_EQ(std::stoi(line.substr(3 + gap, 5)), won.lines) << row.keys;
        EXPECT_EQ(std::stoi(line.substr(8 + 2 * gap)), won.score) << row.keys;
        EXPECT_EQ(board.machine.AttrAt(won.left + 1, 21), 0x70);
    }
}

// Esc and "a" end the round early and "r" answers the question after it; the only well is still
// given the win.
TEST(MatchSetup, ReturnToMainMenuEndsTheMatchAndFreesTheScrollBuffer) {
    EngineBoard board;
    board.machine.Type("1").Wait(3).Press(pc::keys::Esc).Type("a").Wait(20).Type("r").Wait(3);
    board.machine.Run(RunStartNewGame);
    EXPECT_TRUE(matchReturned);
    EXPECT_EQ(wells[1].wins, 1);
    EXPECT_TRUE(scrollBuffer.empty());
}

}  // namespace

}  // namespace kalmo
