// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/engine/round_loop.h"

#include <gtest/gtest.h>

#include "game/common/stored_screens.h"
#include "game/engine/engine_test_support.h"
#include "game/engine/rows_and_scoring.h"
#include "support/random.h"

namespace kalmo {

namespace {

RoundChoice roundResult;
// Stays false when the script runs out in the middle of a round, which tells that case apart from
// a round that came to its end.
bool roundEnded;
void RunRound() {
    roundEnded = false;
    roundResult = PlayRound();
    roundEnded = true;
}

// Moves the clock on by n ticks outside a run.
void Tick(EngineBoard& board, int n) {
    // The script holds one tick more than the loop below uses.
    board.machine.Wait(static_cast<uint32_t>(n) + 1);
    for (int i = 0; i < n; ++i) board.machine.Idle(pc::Wait::ForKeyOrTick);
}

// The run stops while the first pieces are at the top: at speed 0 a gravity step takes 15 ticks,
// and the script has two. pieceCount is already 1 because the spawn counts the piece.
TEST(RoundLoop, RoundStartDrawsEmptyWellsAndTheFirstPiecesAtTheirSpawnColumns) {
    EngineBoard board(2, MatchMode::AgainstOneAnother);
    board.machine.Wait(2);
    board.machine.Run(RunRound);
    EXPECT_EQ(board.machine.Row(24).substr(64, 9), "ESC=pause");
    EXPECT_EQ(board.machine.AttrAt(65, 24), 0x1A);
    for (int p = 1; p <= 2; ++p) {
        const PlayerState& player = players[p];
        EXPECT_EQ(player.y, 1);
        EXPECT_EQ(player.x, player.spawnColumn);
        EXPECT_EQ(player.pieceCount, 1);
        // Preview area in dark grey, showing the next shape.
        EXPECT_EQ(board.machine.AttrAt(player.spawnColumn - 3, 22), 0x08);
        // Together with the line above this checks the first and last column of the ten-column
        // strip, which a preview piece does not reach.
        EXPECT_EQ(board.machine.AttrAt(player.spawnColumn + 6, 23), 0x08);
    }
    EXPECT_EQ(board.machine.AttrAt(21, 5), 0x80);
    EXPECT_EQ(board.machine.AttrAt(41, 5), 0x08);
    EXPECT_EQ(board.machine.Row(21).substr(21, 18), "  0    0         0");
}

// The previous round left its last preview, a line, under the well; the new
// round's preview area shows the backdrop pattern and the next shape only.
TEST(RoundLoop, ANewRoundLeavesNothingOfTheLastRoundsPreview) {
    // A leftover of the old line could hide under a new line, so the check is repeated from
    // several start ticks.
    for (uint32_t startTick : {1000u, 1001u, 1002u, 1003u, 1004u}) {
        EngineBoard board(1, MatchMode::AgainstOneAnother, {.startTick = startTick});
        Randomize();
        ShowScreen(GameBackdrop);
        // Shape 1 is the widest preview, with eight characters in row 22. The other shapes leave
        // part of it uncovered, which is where a leftover would show.
        players[1].nextShape = 1;
        ShowPreview(1);
        board.machine.Wait(2);
        board.machine.Run(RunRound);
        for (int row : {22, 23}) {
            // The strip starts three columns left of the spawn column 39 and is ten wide. A
            // character in it must be either the new preview in its own colour or the backdrop.
            for (int c = 36; c <= 45; ++c) {
                const uint8_t ch = board.machine.CharAt(c, row);
                const uint8_t attr = board.machine.AttrAt(c, row);
                if (ch == kFallingCell) {
                    EXPECT_EQ(attr, PieceColour(players[1].nextShape)) << c << "," << row;
                } else {
                    EXPECT_EQ(ch, kBackdropCell) << c << "," << row;
                    EXPECT_EQ(attr, 0x08) << c << "," << row;
                }
            }
        }
    }
}

// The interval is 15, 10 and 1 ticks for the three speeds. The script covers ten intervals and a
// few ticks more, and the score must fall by exactly the number of rows gained.
TEST(RoundLoop, GravityStepsCostAPointAtTheIntervalOfTheLevel) {
    for (int speed : {0, 5, 14}) {
        EngineBoard board;
        GameSettings.speed = static_cast<uint8_t>(speed);
        const int interval = 15 - speed;
        board.machine.Wait(static_cast<uint32_t>(10 * interval + 5));
        board.machine.Run(RunRound);
        // The piece spawned in the first pass, one tick after the start.
        const int steps = static_cast<int>(board.machine.Now() - 1001) / interval;
        EXPECT_EQ(players[1].y, 1 + steps) << speed;
        EXPECT_EQ(wells[1].score, -steps) << speed;
    }
}

// The key comes after three ticks, before the first gravity step at 15, so no gravity point is
// lost. The lock is scored in the turn after the drop, and that same turn spawns the second piece,
// which makes pieceCount 2.
TEST(RoundLoop, ADropCostsNothingAndTheNextTurnScoresTheLock) {
    EngineBoard board;
    players[1].keyDrop = key_code::Down;
    board.machine.Wait(3).Press(pc::keys::Down).Wait(3);
    board.machine.Run(RunRound);
    EXPECT_EQ(wells[1].score, LockPoints(0, 4, 0));
    EXPECT_EQ(players[1].pieceCount, 2);
    EXPECT_EQ(board.machine.Row(21).substr(31, 18), "  0    0        22");
    int blocks = 0;
    for (int row = 17; row <= 20; ++row) {
        const std::string cells = board.Cells(1, row);
        blocks += static_cast<int>(std::count(cells.begin(), cells.end(), '#'));
    }
    EXPECT_EQ(blocks, 4);
}

// Keys typed into a round for two players, with the columns where their pieces must end up. The
// spawn columns are 29 and 49, and one move is two columns.
struct KeyCase {
    const char* what;
    const char* typed;
    int x1, x2;
};

// In "aal" both players go left twice, to 25 and 45, and then player 2 goes right to 47. The whole
// script is shorter than one gravity interval, so the pieces stay in the row where they spawned.
TEST(RoundLoop, EveryKeyIsOfferedToEveryPlayerOnePerPass) {
    const KeyCase cases[] = {
        {"a key bound by both moves both", "a", 27, 47},
        {"keys typed at once act one after the other", "aal", 25, 47},
        {"an unbound key does nothing", "zxq", 29, 49},
        {"only the first matching binding of the chain acts", "r", 31, 49},
    };
    for (const auto& c : cases) {
        EngineBoard board(2, MatchMode::AgainstOneAnother);
        players[1].keyLeft = players[2].keyLeft = "a";
        // Right and rotate share a key here. Right is checked first, so the piece moves to 31 and
        // keeps rotation 1.
        players[1].keyRight = "r";
        players[1].keyRotate = "r";
        players[2].keyRight = "l";
        board.machine.Wait(3).Type(c.typed).Wait(3);
        board.machine.Run(RunRound);
        EXPECT_EQ(players[1].x, c.x1) << c.what;
        EXPECT_EQ(players[2].x, c.x2) << c.what;
        EXPECT_EQ(players[1].rotation, 1) << c.what;
    }
}

// An empty binding must match neither the keys typed nor the passes without a key. A wrong match
// would move or turn the piece, or drop it, and a drop would raise pieceCount to 2.
TEST(RoundLoop, APlayerWithoutBindingsOnlyFalls) {
    EngineBoard board;
    for (int i = 0; i < 20; ++i)
        board.machine.Wait(1).Type("a").Press(pc::keys::Left).Press(pc::keys::Down);
    board.machine.Wait(1);
    board.machine.Run(RunRound);
    EXPECT_EQ(players[1].x, 39);
    EXPECT_EQ(players[1].rotation, 1);
    EXPECT_EQ(players[1].pieceCount, 1);
}

TEST(RoundLoop, EightyPiecesRaiseTheLevelAndShortenTheInterval) {
    EngineBoard board;
    // One short of the threshold, so the spawn in the next turn counts the 80th piece, raises the
    // level to 1 and resets the count.
    players[1].pieceCount = 79;
    currentPlayer = 1;
    ASSERT_TRUE(PlayTurn(1));
    EXPECT_EQ(players[1].level, 1);
    EXPECT_EQ(players[1].pieceCount, 0);
    // Level 1 has an interval of 14 ticks: after 13 the piece still stands in row 1, and one tick
    // later it steps.
    Tick(board, 13);
    PlayTurn(1);
    EXPECT_EQ(players[1].y, 1);
    Tick(board, 1);
    PlayTurn(1);
    EXPECT_EQ(players[1].y, 2);

    // Level 15 is the top: a piece falls in every pass.
    EngineBoard top;
    players[1].level = 15;
    players[1].pieceCount = 79;
    currentPlayer = 1;
    // The first pass spawns the piece at y = 1 and already lets it fall to 2, so five passes end
    // at 6 without the clock moving on.
    for (int pass = 1; pass <= 5; ++pass) PlayTurn(1);
    EXPECT_EQ(players[1].level, 15);
    EXPECT_EQ(players[1].y, 6);
}

TEST(RoundLoop, AGravityStepBlockedByAnotherPlayersPieceIsRetried) {
    EngineBoard board(2, MatchMode::Common);
    EngineBoard::Place(2, 2, 1, 29, 8);
    EngineBoard::Place(1, 2, 1, 29, 6);
    // 20 ticks back is more than the 15 of level 0, so the step is due at once.
    players[1].lastFallTick = static_cast<int32_t>(board.machine.Now()) - 20;
    currentPlayer = 1;
    // The blocked step costs no point and leaves lastFallTick alone, so the step stays due.
    PlayTurn(1);
    EXPECT_EQ(players[1].y, 6);
    EXPECT_EQ(players[1].shape, 2);
    EXPECT_EQ(wells[1].score, 0);
    currentPlayer = 2;
    // Moves player 2's square out of the way. No tick passes before player 1's next turn, so the
    // step to y = 7 shows a retry and not a new interval.
    MovePiece(players[2].x, players[2].y, players[2].rotation, 35, 8, 1, 2);
    currentPlayer = 1;
    PlayTurn(1);
    EXPECT_EQ(players[1].y, 7);
    EXPECT_EQ(wells[1].score, -1);
}

TEST(RoundLoop, ASpawnOverAnotherPlayersPieceWaitsOffTheScreen) {
    EngineBoard board(2, MatchMode::Common);
    EngineBoard::Place(1, 1, 1, 47, 1);  // line over player 2's spawn place
    // A spawn takes its shape from nextShape, so the shape is fixed here and not by the random
    // draw. The square needs columns 49 and 51, which the line covers in row 2.
    players[2].nextShape = 2;
    currentPlayer = 2;
    PlayTurn(2);
    EXPECT_EQ(players[2].shape, 2);
    EXPECT_FALSE(players[2].onScreen);
    EXPECT_EQ(board.Cells(1, 2), "............@@@@....");
    // Row 3 would hold the lower half of the square if any part of it had been drawn.
    EXPECT_EQ(board.Cells(1, 3), "....................");
}

TEST(RoundLoop, ASpawnThatLandsEndsTheWellAndTheLastWellEndsTheRound) {
    EngineBoard board(2, MatchMode::AgainstOneAnother);
    // In rotation 1 all seven shapes have cells in the second grid row, which is screen row 2 at
    // the spawn. A full row there makes the spawn land whatever shape was drawn.
    EngineBoard::FillRow(1, 2);
    EngineBoard::FillRow(1, 3);
    currentPlayer = 1;
    // Still true, because well 2 is in play; the loss of the second well below returns false.
    EXPECT_TRUE(PlayTurn(1));
    EXPECT_EQ(wells[1].alive, 0);
    EXPECT_EQ(board.machine.Row(10).substr(20, 20), "     game over      ");
    EXPECT_EQ(board.machine.AttrAt(21, 10), 0xF0);
    // The piece that found no room has not been drawn over the blocks.
    EXPECT_EQ(board.Cells(1, 2), "##########");
    EngineBoard::FillRow(2, 2);
    EngineBoard::FillRow(2, 3);
    currentPlayer = 2;
    EXPECT_FALSE(PlayTurn(2));
}

// The first run ends with the menu open: the hint is covered and the piece has not moved in 100
// ticks. In the second run the second Esc is ignored and Enter continues.
TEST(RoundLoop, PauseContinuesTheSamePassAndOverdueGravityActsAtOnce) {
    EngineBoard board;
    board.machine.Wait(5).Press(pc::keys::Esc).Wait(100);
    board.machine.Run(RunRound);
    EXPECT_EQ(board.machine.Row(24).substr(64, 9), std::string(9, '\xC5'));
    EXPECT_EQ(board.machine.AttrAt(65, 24), 0x17);
    EXPECT_EQ(board.machine.Row(12).substr(31, 16), " continue game  ");
    EXPECT_EQ(players[1].y, 1);

    EngineBoard again;
    again.machine.Wait(5)
        .Press(pc::keys::Esc)
        .Press(pc::keys::Esc)
        .Wait(100)
        .Press(pc::keys::Enter);
    again.machine.Run(RunRound);
    EXPECT_EQ(again.machine.Row(24).substr(64, 9), "ESC=pause");
    EXPECT_EQ(again.machine.AttrAt(65, 24), 0x1A);
    // Far more than one interval has gone by during the pause, yet the piece falls a single row,
    // because the step sets lastFallTick to the current tick.
    EXPECT_EQ(players[1].y, 2);
    EXPECT_FALSE(roundEnded);
}

// The state of up to four players and the distance from now to the tick that NextTurnTick must
// return.
struct TurnCase {
    const char* situation;
    int players;
    // Per player: level, ticks since his last step (negative: no piece), alive.
    struct Player {
        int level;
        int sinceStep;
        bool alive = true;
    } of[4];
    int expectedFromNow;
};

// For four players with intervals 15, 10, 5 and 1 and steps 2, 3, 1 and 0 ticks ago, the remaining
// times are 13, 7, 4 and 1, so the answer is 1. An overdue step, such as 12 - 40, counts as 0 and
// not as a tick in the past.
TEST(RoundLoop, TheNextTurnTickIsTheEarliestStepOfThePlayersInPlay) {
    const TurnCase cases[] = {
        {"one player at speed 0", 1, {{0, 4}}, 11},
        {"one player whose step is due", 1, {{0, 15}}, 0},
        {"four players: the earliest of their steps", 4, {{0, 2}, {5, 3}, {10, 1}, {14, 0}}, 1},
        {"four players, one spawns at once", 4, {{0, 2}, {5, 3}, {10, -1}, {14, 0}}, 0},
        {"a lost well's player waits for nothing", 2, {{14, 0, false}, {0, 5}}, 10},
        {"a blocked spawn tries its first step at the interval", 2, {{3, 0}, {0, 9}}, 6},
        {"a blocked step is tried again at once", 2, {{3, 40}, {0, 9}}, 0},
        {"level 15 falls in every pass", 1, {{15, 0}}, 0},
    };
    for (const TurnCase& c : cases) {
        EngineBoard board(c.players, MatchMode::AgainstOneAnother);
        const auto now = static_cast<int32_t>(board.machine.Now());
        for (int p = 1; p <= c.players; ++p) {
            const TurnCase::Player& of = c.of[p - 1];
            players[p].level = of.level;
            // Shape 2 stands for having a piece; NextTurnTick only looks at whether the shape is
            // 0.
            players[p].shape = of.sinceStep < 0 ? 0 : 2;
            players[p].lastFallTick = now - of.sinceStep;
            wells[players[p].well].alive = of.alive ? 1 : 0;
        }
        EXPECT_EQ(NextTurnTick(now) - now, c.expectedFromNow) << c.situation;
    }
}

// Between its gravity steps a round has nothing to do and sleeps: a machine
// that woke at every tick would cost a core's worth of wake-ups.
TEST(RoundLoop, ARoundWithoutKeysIdlesOnlyAtItsGravitySteps) {
    // The pieces of four players spawn in the same pass, so their steps fall due on the same
    // ticks, and the limit on idles is the same as for one player.
    for (int count : {1, 4}) {
        EngineBoard board(count, MatchMode::AgainstOneAnother);
        GameSettings.speed = 5;
        board.machine.Wait(10 * 10 + 5);
        board.machine.Run(RunRound);
        // Speed 5 means ten ticks per step, and 105 ticks hold ten steps from y = 1.
        EXPECT_EQ(players[1].y, 11) << count;
        // Ten steps, the first pass and the end of the script.
        EXPECT_LE(board.machine.Idles(), 10u + 3u) << count;
    }
}

// Abort goes through EndRound without EndWell, so a winner is counted but "game over" is not
// written into the wells.
TEST(RoundLoop, AbortEndsTheRoundLikeAGameOver) {
    EngineBoard board(2, MatchMode::AgainstOneAnother);
    // The 40 ticks allow two gravity steps at speed 0, which take both scores below 0. "a" picks
    // the abort, the next 20 ticks outlast the settling pause, and "r" picks the main menu.
    board.machine.Wait(40).Press(pc::keys::Esc).Type("a").Wait(20).Type("r");
    board.machine.Run(RunRound);
    ASSERT_TRUE(roundEnded);
    EXPECT_EQ(roundResult, RoundChoice::MainMenu);
    // Both wells lost points by gravity and start the results at 0; the
    // higher-numbered one wins.
    EXPECT_EQ(wells[1].score, 0);
    EXPECT_EQ(wells[2].score, 0);
    EXPECT_EQ(wells[1].wins, 0);
    EXPECT_EQ(wells[2].wins, 1);
    EXPECT_EQ(board.machine.Row(21).substr(41, 18), "  1    0         0");
    EXPECT_EQ(board.machine.Row(10).find("game over"), std::string::npos);
}

}  // namespace

}  // namespace kalmo
