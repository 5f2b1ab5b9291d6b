// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/engine/rows_and_scoring.h"

#include <gtest/gtest.h>

#include "game/engine/engine_test_support.h"
#include "support/random.h"

namespace kalmo {

namespace {

// A lock of player 1 in the left well of two, with `cleared` full rows at the
// bottom and eight locked cells higher up that stay.
struct LockCase {
    // Filled from row 20 upwards.
    int cleared;
    int32_t points;  // at speed 3, with 8 blocks left: C div 4 = 2
    // Checked twice: against RowsSent and against the rows that arrive in the other well.
    int rowsSent;
};

// Runs a whole lock for each count from 0 to 4, then compares the same points with LockPoints
// called directly.
TEST(RowsAndScoring, PointsLinesAndRowsSentByRowsCleared) {
    // For three rows: 50 * 2 + 103 * 3 = 409, plus 21 and 2 makes 432.
    const LockCase cases[] = {{0, 23, 0}, {1, 126, 0}, {2, 279, 1}, {3, 432, 2}, {4, 585, 4}};
    for (const auto& c : cases) {
        EngineBoard board(2, MatchMode::AgainstOneAnother);
        // Speed 3, no start garbage, punishment on.
        GameSettings = {3, 0, 1};
        Randomize();
        for (int i = 0; i < c.cleared; ++i) EngineBoard::FillRow(1, 20 - i);
        // Eight of the ten cells of row 10, so this row is not full and its blocks remain to be
        // counted.
        for (int col = 21; col <= 35; col += 2) EngineBoard::Block(col, 10);
        // The grid then covers rows 17 to 20, where up to four full rows lie.
        players[1].y = 17;
        // A start value other than zero shows that the points are added to the score and do not
        // replace it.
        wells[1].score = -4;
        SettleLockedPiece(1);
        EXPECT_EQ(wells[1].score, -4 + c.points) << c.cleared;
        EXPECT_EQ(wells[1].lines, c.cleared);
        EXPECT_EQ(RowsSent(c.cleared), c.rowsSent);
        // The other well starts empty, so each row with a block in it was sent.
        int received = 0;
        for (int row = 1; row <= 20; ++row)
            if (board.Cells(2, row).find('#') != std::string::npos) ++received;
        EXPECT_EQ(received, c.rowsSent) << c.cleared;
        EXPECT_EQ(LockPoints(c.cleared, 8, 3), c.points);
    }
}

TEST(RowsAndScoring, TheSpeedSettingAndAFullerWellEarnMore) {
    // Speed counts only for cleared rows: without one, speed 14 still gives the bare 21.
    EXPECT_EQ(LockPoints(0, 0, 14), 21);
    EXPECT_EQ(LockPoints(0, 800, 0), 221);
    // Three blocks are too few for a fill point, as 3 / 4 is 0; the rest is 21 + 114.
    EXPECT_EQ(LockPoints(1, 3, 14), 135);
    // The bonus is 50 * 3 + 114 * 4 = 606; with 21 for the lock and 796 / 4 = 199 that makes 826.
    EXPECT_EQ(LockPoints(4, 796, 14), 571 + 56 + 199);
}

TEST(RowsAndScoring, OneWellNeverSendsRows) {
    // One player alone and four players sharing a well: both have a single well, so the four rows
    // cleared below have nowhere to go although punishment is on.
    for (auto [count, mode] :
         {std::pair{1, MatchMode::AgainstOneAnother}, {4, MatchMode::Common}}) {
        EngineBoard board(count, mode);
        GameSettings = {0, 0, 1};
        for (int row = 17; row <= 20; ++row) EngineBoard::FillRow(1, row);
        players[1].y = 17;
        SettleLockedPiece(1);
        EXPECT_EQ(wells[1].lines, 4);
        for (int row = 1; row <= 20; ++row)
            EXPECT_EQ(board.Cells(1, row).find('#'), std::string::npos);
    }
}

// The lock covers rows 14 to 17. Removing row 15 brings A to row 14 and B to row 15; removing row
// 17 then brings them to 15 and 16, and the row with the hole from 16 to 17.
TEST(RowsAndScoring, SeparatedFullRowsGoAndTheRowsAboveMoveDownAroundATeamMatesPiece) {
    EngineBoard board(4, MatchMode::TwoAgainstTwo);
    EngineBoard::Block(1, 13);  // marker A
    EngineBoard::Block(3, 14);  // marker B
    EngineBoard::FillRow(1, 15);
    // The two columns named are left open, which makes cells 2 and 3 of the row, counted from 0,
    // empty.
    EngineBoard::FillRow(1, 16, {5, 7});  // not full
    EngineBoard::FillRow(1, 17);
    EngineBoard::Place(2, 2, 1, 29, 2);  // team-mate's square on rows 3 and 4
    players[1].y = 14;
    SettleLockedPiece(1);
    EXPECT_EQ(wells[1].lines, 2);
    EXPECT_EQ(board.Cells(1, 17), "##..################");
    EXPECT_EQ(board.Cells(1, 16), ".#..................");
    EXPECT_EQ(board.Cells(1, 15), "#...................");
    EXPECT_EQ(board.Cells(1, 14), "....................");
    EXPECT_EQ(board.Cells(1, 1), "....................");
    // The row that comes in at the top is blank and in the colour of the well.
    EXPECT_EQ(board.machine.AttrAt(1, 1), WellColour(1));
    // The piece stands where it stood, once.
    EXPECT_EQ(board.Cells(1, 3), "..............@@....");
    EXPECT_EQ(board.Cells(1, 4), "..............@@....");
    EXPECT_EQ(board.Cells(1, 5), "....................");
    // Two rows at speed 0 with 20 blocks left: 271 + 20 div 4.
    EXPECT_EQ(wells[1].score, 276);
}

// A team-mate's square tucked under an overhang: the block above it comes down
// with the rows into the square's place.
TEST(RowsAndScoring, ABlockThatMovesIntoATeamMatesPieceIsKept) {
    EngineBoard board(4, MatchMode::TwoAgainstTwo);
    EngineBoard::Block(29, 9);
    EngineBoard::Place(2, 2, 1, 29, 9);  // square in cells 29 and 31 of rows 10 and 11
    EngineBoard::FillRow(1, 20);
    players[1].y = 17;
    SettleLockedPiece(1);
    EXPECT_EQ(board.Cells(1, 10).substr(12, 6), "..#...");
    // The square is put back above the block instead of over it.
    EXPECT_EQ(players[2].shape, 2);
    // The block now lies in row 10. At y 9 the square would cover rows 10 and 11 and at y 8 rows 9
    // and 10, so the first free place is y 7, rows 8 and 9.
    EXPECT_EQ(players[2].y, 7);
    EXPECT_EQ(board.Cells(1, 8).substr(12, 6), "..@@..");
    EXPECT_EQ(board.Cells(1, 9).substr(12, 6), "..@@..");
    EXPECT_EQ(board.Cells(1, 11).substr(12, 6), "......");
}

TEST(RowsAndScoring, APieceWaitingOffTheScreenIsNeitherTakenOffNorPutBack) {
    EngineBoard board(3, MatchMode::Common);
    EngineBoard::Place(1, 2, 1, 27, 1);  // square in cells 27 and 29 of rows 2 and 3
    EngineBoard::Block(33, 2);
    PlayerState& waiting = players[2];  // a line over cells 27..33 of row 2, not drawn
    // A shape other than 0 makes this player count as a team-mate with a piece, so onScreen alone
    // keeps the piece from being touched.
    waiting.shape = 1;
    waiting.rotation = 1;
    waiting.x = 29;
    waiting.y = 1;
    waiting.onScreen = false;
    EngineBoard::FillRow(1, 20);
    players[3].y = 17;
    SettleLockedPiece(3);
    EXPECT_EQ(wells[1].lines, 1);
    // Taking the waiting line off would have wiped the block in row 2 before it could move to row
    // 3; putting it back would have drawn over row 2.
    EXPECT_EQ(board.Cells(1, 2).substr(0, 14), "........@@....");
    EXPECT_EQ(board.Cells(1, 3).substr(0, 14), "........@@.#..");
}

// The received rows of a well: each must be one gap in the first ten cells,
// the same in every row; returns the gap cell (0-based) or -1.
int ReceivedGap(const EngineBoard& board, int well, int rows) {
    int gap = -1;
    // Received rows lie at the bottom, so the check runs from row 20 upwards.
    for (int row = 20; row > 20 - rows; --row) {
        const std::string cells = board.Cells(well, row);
        const size_t g = cells.find('.');
        EXPECT_NE(g, std::string::npos);
        EXPECT_EQ(cells.find('.', g + 1), std::string::npos) << cells;
        EXPECT_LT(g, 10u);
        // The first row has nothing to compare with; each later row must repeat its gap.
        if (gap >= 0) {
            EXPECT_EQ(static_cast<int>(g), gap);
        }
        gap = static_cast<int>(g);
        // Cell to column: gap 3 in a well that starts at column 21 is column 27.
        const int c = wells[well].left + 2 * gap;
        EXPECT_EQ(board.machine.AttrAt(c, row), WellColour(well));
        // Looks at a block next to the gap's colour check: the first cell, or the second when the
        // gap is the first.
        EXPECT_EQ(board.machine.AttrAt(c == wells[well].left ? c + 2 : wells[well].left, row),
                  0x99);
    }
    return gap;
}

TEST(RowsAndScoring, PunishmentReachesOnlyLivingOtherWellsAndLiftsOrDiscardsTheirPieces) {
    EngineBoard board(4, MatchMode::AgainstOneAnother);
    Randomize();
    // A well that is out of the match must receive nothing.
    wells[4].alive = 0;
    EngineBoard::Block(21, 20);
    EngineBoard::FillRow(2, 19, {29, 31});
    // Row 19 moves up to 17 with its hole. The square cannot stay on rows 18 and 19, because a
    // received row has just one empty cell and the square needs two, so it rises one row and
    // stands in the hole again.
    EngineBoard::Place(2, 2, 1, 29, 17);  // square in the hole of row 19 and above it
    EngineBoard::Block(43, 20);
    // With y 1 the search for a free row does not even begin, so the piece is discarded.
    EngineBoard::Place(3, 1, 2, 49, 1);  // upright line from row 1: no row to lift it to
    EngineBoard::Block(61, 20);
    SendPunishment(1, 2);

    ReceivedGap(board, 2, 2);
    EXPECT_EQ(board.Cells(2, 17), "####@@####");
    EXPECT_EQ(board.Cells(2, 18), "#...@@....");
    EXPECT_EQ(players[2].y, 16);
    EXPECT_EQ(players[2].shape, 2);

    ReceivedGap(board, 3, 2);
    // The block from row 20 stands two rows higher, on top of the received rows.
    EXPECT_EQ(board.Cells(3, 18), ".#........");
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(board.Cells(3, row), "..........");
    EXPECT_EQ(players[3].shape, 0);

    // The well that is not alive keeps its block on row 20.
    EXPECT_EQ(board.Cells(4, 20), "#.........");
    EXPECT_EQ(board.Cells(4, 18), "..........");
    // The sender's own well gets no rows.
    EXPECT_EQ(board.Cells(1, 20), "..........");
}

TEST(RowsAndScoring, ATeamSendsRowsOnlyToTheOtherTeamWithTheGapInTheFirstTenCells) {
    // Repeated with different start ticks so that the limit on the gap is not checked for one draw
    // alone.
    for (uint32_t seed = 0; seed < 20; ++seed) {
        EngineBoard board(4, MatchMode::TwoAgainstTwo, {.startTick = 1000 + seed});
        GameSettings = {0, 0, 1};
        Randomize();
        // Two full rows send one, which is why a single received row is expected below.
        EngineBoard::FillRow(1, 20);
        EngineBoard::FillRow(1, 19);
        EngineBoard::Place(2, 2, 1, 29, 10);
        EngineBoard::Place(3, 2, 1, 49, 10);
        EngineBoard::Place(4, 2, 1, 69, 10);
        players[1].y = 17;
        SettleLockedPiece(1);
        ReceivedGap(board, 2, 1);
        EXPECT_EQ(board.Cells(2, 19), "....................");
        EXPECT_EQ(board.Cells(1, 20), "....................");
        EXPECT_EQ(board.Cells(1, 12), "..............@@....");  // team-mate's piece untouched
        // Both pieces of the other team still fit after the rise of one row, so they stay on rows
        // 11 and 12 and are not lifted with the blocks.
        EXPECT_EQ(board.Cells(2, 11), "....@@........@@....");
        EXPECT_EQ(board.Cells(2, 13), "....................");
    }
}

TEST(RowsAndScoring, CounterLinesFitUnderTheirWells) {
    EngineBoard board(4, MatchMode::TwoAgainstTwo);
    // The values in order are wins, left, right, score, alive and lines.
    wells[1] = WellState{2, 1, 40, 1234, 1, 15};
    wells[2] = WellState{0, 41, 80, -5, 1, 0};
    ShowCounters(1);
    ShowCounters(2);
    // The gaps are (40 - 1 - 19) / 2 = 10 columns, so 3 + 10 + 5 + 10 + 10 = 38 characters start
    // at column 2.
    EXPECT_EQ(board.machine.Row(21).substr(1, 38),
              "  2" + std::string(10, ' ') + "   15" + std::string(10, ' ') + "      1234");
    EXPECT_EQ(board.machine.Row(21).substr(41, 38),
              "  0" + std::string(10, ' ') + "    0" + std::string(10, ' ') + "        -5");
    EXPECT_EQ(board.machine.AttrAt(2, 21), 0x70);
    EXPECT_EQ(board.machine.AttrAt(79, 21), 0x70);
    // The line ends at column 79; the last column of the well keeps its own colour.
    EXPECT_NE(board.machine.AttrAt(80, 21), 0x70);

    EngineBoard single;
    wells[1].wins = 7;
    wells[1].lines = 3;
    wells[1].score = 99;
    ShowCounters(1);
    // A well 20 columns wide leaves no gaps, so the 18 columns of the numbers stand side by side.
    EXPECT_EQ(single.machine.Row(21).substr(31, 18), "  7    3        99");
}

TEST(RowsAndScoring, StartGarbageFillsAboutHalfOfTheBottomRows) {
    // No garbage, one row and 14 rows.
    for (int garbage : {0, 1, 14}) {
        EngineBoard board(2, MatchMode::AgainstOneAnother);
        GameSettings = {0, static_cast<uint8_t>(garbage), 0};
        Randomize();
        FillStartGarbage(2);
        int blocks = 0;
        for (int row = 1; row <= 20; ++row) {
            const std::string cells = board.Cells(2, row);
            const auto n = static_cast<int>(std::count(cells.begin(), cells.end(), '#'));
            // Rows above the garbage must stay empty; with garbage 14 these are rows 1 to 6.
            if (row <= 20 - garbage) {
                EXPECT_EQ(n, 0) << garbage << " row " << row;
            }
            blocks += n;
            // Each cell is either a block or empty, so nothing else was drawn in the well.
            EXPECT_EQ(std::count(cells.begin(), cells.end(), '#') +
                          std::count(cells.begin(), cells.end(), '.'),
                      10);
        }
        // The limits are a quarter and three quarters of the cells: for 14 rows, 35 and 105 of
        // 140.
        EXPECT_GE(blocks, garbage * 10 / 4);
        EXPECT_LE(blocks, garbage * 10 * 3 / 4);
        // The other well must not be touched.
        for (int row = 1; row <= 20; ++row) EXPECT_EQ(board.Cells(1, row), "..........");
    }
}

}  // namespace

}  // namespace kalmo
