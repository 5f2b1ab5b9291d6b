// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/engine/pieces.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "game/engine/engine_test_support.h"

namespace kalmo {

namespace {

using Cells = std::set<std::pair<int, int>>;  // (grid row 0..3, grid column 0..3)

// The filled cells of a rotation as drawn on the screen by DrawPiece.
Cells Drawn(const EngineBoard& board, int shape, int rotation) {
    // Grid column 0 lies two columns left of x, so with x = 39 the grid covers screen columns
    // 37..44 in rows 5..8.
    DrawPiece(39, 5, shape, rotation, kFallingCell, PieceColour(shape));
    Cells cells;
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 4; ++k) {
            const int c = 37 + 2 * k;
            const uint8_t ch = board.machine.CharAt(c, 5 + i);
            // A cell is two characters wide. Comparing the halves for empty cells too catches a
            // run that is one character too long or too short.
            EXPECT_EQ(ch, board.machine.CharAt(c + 1, 5 + i)) << "both columns of a cell";
            if (ch == kFallingCell) {
                cells.insert({i, k});
                EXPECT_EQ(board.machine.AttrAt(c, 5 + i), PieceColour(shape));
            }
        }
    }
    return cells;
}

// The expected bytes are spelled out here and not taken from pieces.cpp, so a changed byte in
// kShapes fails the test. Both the bytes returned by ShapeRow and the cells that reach the screen
// are compared.
TEST(Pieces, EveryRotationDrawsTheCellsOfItsRowBytes) {
    // Row bytes, top row first: bit 2^(k+1) is grid column k.
    const uint8_t table[7][4][4] = {
        {{0x00, 0x1E, 0x00, 0x00},
         {0x08, 0x08, 0x08, 0x08},
         {0x00, 0x1E, 0x00, 0x00},
         {0x08, 0x08, 0x08, 0x08}},
        {{0x00, 0x0C, 0x0C, 0x00},
         {0x00, 0x0C, 0x0C, 0x00},
         {0x00, 0x0C, 0x0C, 0x00},
         {0x00, 0x0C, 0x0C, 0x00}},
        {{0x00, 0x1C, 0x10, 0x00},
         {0x18, 0x08, 0x08, 0x00},
         {0x04, 0x1C, 0x00, 0x00},
         {0x08, 0x08, 0x0C, 0x00}},
        {{0x00, 0x1C, 0x04, 0x00},
         {0x08, 0x08, 0x18, 0x00},
         {0x10, 0x1C, 0x00, 0x00},
         {0x0C, 0x08, 0x08, 0x00}},
        {{0x00, 0x1C, 0x08, 0x00},
         {0x08, 0x18, 0x08, 0x00},
         {0x08, 0x1C, 0x00, 0x00},
         {0x08, 0x0C, 0x08, 0x00}},
        {{0x00, 0x18, 0x0C, 0x00},
         {0x08, 0x18, 0x10, 0x00},
         {0x00, 0x18, 0x0C, 0x00},
         {0x08, 0x18, 0x10, 0x00}},
        {{0x00, 0x0C, 0x18, 0x00},
         {0x10, 0x18, 0x08, 0x00},
         {0x00, 0x0C, 0x18, 0x00},
         {0x10, 0x18, 0x08, 0x00}},
    };
    const uint8_t colours[7] = {0x99, 0xCC, 0xEE, 0xDD, 0x55, 0x33, 0xAA};
    for (int shape = 1; shape <= 7; ++shape) {
        EXPECT_EQ(PieceColour(shape), colours[shape - 1]);
        for (int rotation = 1; rotation <= 4; ++rotation) {
            // DrawPiece does not erase, so cells of an earlier rotation would be counted with the
            // next one if they shared a board.
            EngineBoard board;
            Cells expected;
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(ShapeRow(shape, rotation, i + 1), table[shape - 1][rotation - 1][i]);
                for (int k = 0; k < 4; ++k)
                    if (table[shape - 1][rotation - 1][i] & (2 << k)) expected.insert({i, k});
            }
            EXPECT_EQ(Drawn(board, shape, rotation), expected) << shape << "/" << rotation;
        }
    }
}

// The cells moved to the top-left corner of the grid, so forms compare
// regardless of where in the grid they stand.
Cells Normalised(const Cells& cells) {
    // 4 is one past the highest grid index, so the first cell replaces it. An empty set skips both
    // loops and comes back empty.
    int top = 4, left = 4;
    for (auto [i, k] : cells) top = std::min(top, i), left = std::min(left, k);
    Cells out;
    for (auto [i, k] : cells) out.insert({i - top, k - left});
    return out;
}

// Cell (i, k) goes to (3 - k, i): the top right corner (0, 3) lands on the top left (0, 0). Shape
// 3 in rotation 1 has cells (1,1), (1,2), (1,3), (2,3). They become (2,1), (1,1), (0,1), (0,2),
// which normalise to the form of rotation 2.
Cells QuarterTurnCounterClockwise(const Cells& cells) {
    Cells out;
    for (auto [i, k] : cells) out.insert({3 - k, i});
    return Normalised(out);
}

TEST(Pieces, RotationsTurnOrAlternateAsEachShapeShould) {
    EngineBoard board;
    // Draws on a freshly cleared screen in each call, because Drawn collects whatever falling
    // cells it finds in the grid area and would merge two forms.
    auto form = [&](int shape, int rotation) {
        VideoInit();
        DrawEmptyWell(1);
        return Normalised(Drawn(board, shape, rotation));
    };
    // These three shapes have four different forms, and r = 4 also checks that the step from
    // rotation 4 back to 1 is a quarter turn.
    for (int shape : {3, 4, 5})
        for (int r = 1; r <= 4; ++r)
            EXPECT_EQ(form(shape, NextRotation(static_cast<int8_t>(r))),
                      QuarterTurnCounterClockwise(form(shape, r)))
                << shape << "/" << r;
    // These shapes have two forms that alternate. The comparison uses normalised cells, so it says
    // nothing about where in the grid a form stands.
    for (int shape : {1, 6, 7}) {
        EXPECT_EQ(form(shape, 1), form(shape, 3));
        EXPECT_EQ(form(shape, 2), form(shape, 4));
        EXPECT_NE(form(shape, 1), form(shape, 2));
    }
    for (int r = 2; r <= 4; ++r) EXPECT_EQ(form(2, r), form(2, 1));
    EXPECT_EQ(NextRotation(4), 1);
}

// One placement with the obstacles that stand in the well beforehand. x and y are the arguments of
// TestPlace, so the topmost grid row is y itself.
struct PlaceCase {
    const char* what;
    int shape, rotation, x, y;
    std::vector<std::pair<int, int>> locked, falling;  // cells by first column, row
    PlaceResult expected;
};

// The mixed cases pin the visiting order. Shape 3 in rotation 2 at x = 47 starts with cells at
// columns 49 and 51: the block at 49 is met before 51 passes the right wall at 50, so the result
// is Landed. In rotation 1 at x = 29 the first cell is already left of 31, so the block further
// down is not reached.
TEST(Pieces, TestPlaceChecksWallsPiecesFloorAndBlocksInVisitingOrder) {
    using enum PlaceResult;
    // The one-player well spans columns 31..50.
    const PlaceCase cases[] = {
        {"open well", 1, 1, 39, 5, {}, {}, Free},
        {"line touching the left wall", 1, 1, 33, 5, {}, {}, Free},
        {"line crossing the left wall", 1, 1, 31, 5, {}, {}, Blocked},
        {"line touching the right wall", 1, 1, 45, 5, {}, {}, Free},
        {"line crossing the right wall", 1, 1, 47, 5, {}, {}, Blocked},
        {"square on row 20", 2, 1, 39, 18, {}, {}, Free},
        {"square below the floor", 2, 1, 39, 19, {}, {}, Landed},
        {"on a locked block", 2, 1, 39, 5, {{39, 7}}, {}, Landed},
        {"into a falling piece", 2, 1, 39, 5, {}, {{41, 6}}, Blocked},
        {"into a falling piece", 2, 1, 39, 5, {}, {{41, 7}}, Blocked},
        {"wall first, block later", 3, 1, 29, 5, {{33, 7}}, {}, Blocked},
        {"block first, wall later", 3, 2, 47, 5, {{49, 5}}, {}, Landed},
        {"block first, falling piece later", 2, 1, 39, 5, {{39, 6}}, {{41, 6}}, Landed},
        {"falling piece first, block later", 2, 1, 39, 5, {{41, 7}}, {{39, 6}}, Blocked},
        {"falling piece before the floor", 2, 1, 39, 19, {}, {{39, 20}}, Blocked},
        {"upright line in column x+2", 1, 2, 39, 17, {{41, 20}}, {}, Landed},
        {"upright line beside a block", 1, 2, 39, 17, {{39, 20}, {43, 20}}, {}, Free},
    };
    for (const auto& c : cases) {
        // A new board per case keeps the obstacles of one case out of the next.
        EngineBoard board;
        for (auto [col, row] : c.locked) EngineBoard::Block(col, row);
        for (auto [col, row] : c.falling)
            WriteText(static_cast<uint8_t>(col), static_cast<uint8_t>(row), 0x33, "\xFF\xFF");
        // Player 1's well supplies the walls. TestPlace writes nothing, so the obstacles alone
        // decide the result.
        EXPECT_EQ(TestPlace(c.x, c.y, c.shape, c.rotation, 1), c.expected) << c.what;
    }
}

// The square at x = 39 has cells starting at columns 39 and 41 in rows 6 and 7. Both obstacles
// stand in second columns, 40 and 42, which the test does not read. Obstacles therefore have to be
// written from the first column of a cell.
TEST(Pieces, TestPlaceReadsOnlyTheFirstColumnOfACell) {
    EngineBoard board;
    PutCell(40, 6, 0x33, kFallingCell);
    PutCell(42, 7, 0x33, kLockedCell);
    EXPECT_EQ(TestPlace(39, 5, 2, 1, 1), PlaceResult::Free);
}

// The move by one cell overlaps the old place in columns 41 and 42, so it succeeds only because
// the piece blanks itself before the test. Column 39 must get the well colour back, and column 43
// takes the piece's.
TEST(Pieces, ASuccessfulMoveEmptiesTheOldCellsAndDrawsTheNewOnes) {
    EngineBoard board;
    currentPlayer = 1;
    EngineBoard::Place(1, 2, 1, 39, 5);
    PlayerState& p = players[1];
    EXPECT_EQ(MovePiece(p.x, p.y, p.rotation, 41, 5, 1, p.shape), PlaceResult::Free);
    EXPECT_EQ(board.Cells(1, 6), ".....@@...");
    EXPECT_EQ(board.Cells(1, 7), ".....@@...");
    EXPECT_EQ(board.machine.AttrAt(39, 6), WellColour(1));
    EXPECT_EQ(board.machine.AttrAt(43, 6), 0xCC);
    EXPECT_EQ(p.x, 41);
}

// The cell at column 43 meets the block, so the square is redrawn in its old place with locked
// cells while x stays 39.
TEST(Pieces, ASidewaysMoveAgainstABlockShowsLockedCellsAndTheNextMoveCarriesOn) {
    EngineBoard board;
    currentPlayer = 1;
    EngineBoard::Block(43, 6);
    EngineBoard::Place(1, 2, 1, 39, 5);
    PlayerState& p = players[1];
    EXPECT_EQ(MovePiece(p.x, p.y, p.rotation, 41, 5, 1, p.shape), PlaceResult::Landed);
    EXPECT_EQ(board.Cells(1, 6), "....###...");
    EXPECT_EQ(board.Cells(1, 7), "....##....");
    EXPECT_EQ(p.x, 39);
    // The step down overlaps the square's own cells in row 7, which now look locked. They are
    // blanked before the test, so the piece does not land on itself.
    EXPECT_EQ(MovePiece(p.x, p.y, p.rotation, 39, 6, 1, p.shape), PlaceResult::Free);
    EXPECT_EQ(board.Cells(1, 6), "......#...");
    EXPECT_EQ(board.Cells(1, 7), "....@@....");
    EXPECT_EQ(board.Cells(1, 8), "....@@....");
}

// The line at x = 33 fills columns 31..38 in row 6, and one step left would put its first cell at
// 29. The block in row 7 is below the tested row and has no say.
TEST(Pieces, AMoveIntoTheWallLeavesThePieceAsItWas) {
    EngineBoard board;
    currentPlayer = 1;
    EngineBoard::Block(31, 7);
    EngineBoard::Place(1, 1, 1, 33, 5);
    PlayerState& p = players[1];
    EXPECT_EQ(MovePiece(p.x, p.y, p.rotation, 31, 5, 1, p.shape), PlaceResult::Blocked);
    EXPECT_EQ(board.Cells(1, 6), "@@@@......");
    EXPECT_EQ(p.x, 33);
    // The turn meets the wall: no shifting away from it.
    EngineBoard::Place(1, 1, 2, 47, 5);
    EXPECT_EQ(MovePiece(p.x, p.y, p.rotation, 47, 5, 1, p.shape), PlaceResult::Blocked);
    EXPECT_EQ(p.rotation, 2);
}

// Player 1's square covers rows 7 and 8, player 2's rows 9 and 10. One step down would need row 9,
// where it finds falling cells. The result is Blocked and not Landed, so the upper piece is drawn
// as falling again and does not lock in mid-air.
TEST(Pieces, InASharedWellAFallingPieceBlocksTheOneAbove) {
    EngineBoard board(2, MatchMode::Common);
    EngineBoard::Place(2, 2, 1, 29, 8);
    EngineBoard::Place(1, 2, 1, 29, 6);
    currentPlayer = 1;
    PlayerState& p = players[1];
    EXPECT_EQ(MovePiece(p.x, p.y, p.rotation, 29, 7, 1, p.shape), PlaceResult::Blocked);
    EXPECT_EQ(board.Cells(1, 7).substr(0, 7), "....@@.");
    EXPECT_EQ(board.Cells(1, 8).substr(0, 7), "....@@.");
    EXPECT_EQ(p.y, 6);
}

// Player 2's piece waits off the screen at (29, 1): its place is covered by
// player 1's square in cells 27 and 29 and holds a locked block in cell 33.
void PieceOffTheScreen() {
    // The fields of player 2 are set by hand, because a piece that is off the screen must not be
    // drawn. The line at x = 29 needs cells 27, 29, 31 and 33 in row 2, and the square covers the
    // first two.
    EngineBoard::Place(1, 2, 1, 27, 1);
    PlayerState& p = players[2];
    p.shape = 1;
    p.rotation = 1;
    p.x = 29;
    p.y = 1;
    p.onScreen = false;
    // ASSERT_EQ needs a function that returns void, and a failure here leaves this helper but not
    // the calling test.
    ASSERT_EQ(TestPlace(29, 1, 1, 1, 2), PlaceResult::Blocked);
}

// If the piece blanked or emptied its place regardless of onScreen, player 1's square and the
// locked block would be damaged. The row strings start at the left edge of the shared well, so
// index 3 is column 27 and index 6 is column 33.
TEST(Pieces, APieceOffTheScreenEmptiesNoCellItNeverOwned) {
    EngineBoard board(2, MatchMode::Common);
    EngineBoard::Block(33, 2);
    PieceOffTheScreen();
    PlayerState& p = players[2];
    currentPlayer = 2;
    // Still covered: it stays where it is, off the screen.
    EXPECT_EQ(MovePiece(p.x, p.y, p.rotation, 29, 2, 1, 1), PlaceResult::Blocked);
    EXPECT_FALSE(p.onScreen);
    EXPECT_EQ(board.Cells(1, 2).substr(0, 8), "...@@.#.");
    EXPECT_EQ(board.Cells(1, 3).substr(0, 8), "...@@...");
    // Moving to a free place draws it there and leaves the old place alone.
    EXPECT_EQ(MovePiece(p.x, p.y, p.rotation, 29, 4, 1, 1), PlaceResult::Free);
    EXPECT_TRUE(p.onScreen);
    EXPECT_EQ(board.Cells(1, 2).substr(0, 8), "...@@.#.");
    EXPECT_EQ(board.Cells(1, 5).substr(0, 8), "...@@@@.");
}

// The move to x = 27 needs column 25, where the block stands, so it lands. The old place at x = 29
// is free by then, so the piece appears there, with locked cells because the result is Landed. In
// the string, index 2 is the block and 3..6 are the line.
TEST(Pieces, APieceOffTheScreenAppearsWhenItsPlaceHasCleared) {
    EngineBoard board(2, MatchMode::Common);
    EngineBoard::Block(25, 2);
    PieceOffTheScreen();
    // MovePiece takes the player from currentPlayer and not from the references it is given, so
    // both have to name the same player.
    currentPlayer = 1;
    EXPECT_EQ(MovePiece(players[1].x, players[1].y, players[1].rotation, 41, 1, 1, 2),
              PlaceResult::Free);
    PlayerState& p = players[2];
    currentPlayer = 2;
    EXPECT_EQ(MovePiece(p.x, p.y, p.rotation, 27, 1, 1, 1), PlaceResult::Landed);
    EXPECT_TRUE(p.onScreen);
    EXPECT_EQ(board.Cells(1, 2).substr(0, 8), "..#####.");
    EXPECT_EQ(p.x, 29);
}

// Shape 3 in rotation 1 has three cells in its second grid row and one in its third. With the
// spawn column 39 that is columns 39..44 in row 22 and columns 43..44 in row 23.
TEST(Pieces, PreviewShowsTheNextShapeAndHidingRestoresTheBackdrop) {
    EngineBoard board;
    players[1].nextShape = 3;
    ShowPreview(1);
    for (int c = 39; c <= 44; ++c) {
        EXPECT_EQ(board.machine.CharAt(c, 22), kFallingCell);
        EXPECT_EQ(board.machine.AttrAt(c, 22), 0xEE);
    }
    EXPECT_EQ(board.machine.CharAt(43, 23), kFallingCell);
    EXPECT_NE(board.machine.CharAt(42, 23), kFallingCell);
    HidePreview(1);
    for (int c = 39; c <= 44; ++c) {
        EXPECT_EQ(board.machine.CharAt(c, 22), kBackdropCell);
        EXPECT_EQ(board.machine.AttrAt(c, 22), 0x08);
    }
}

// With equal odds, the chance that one of the seven shapes is missing after 500 draws is far below
// one in a billion. The range check matters because a shape serves as a table index after
// subtracting 1.
TEST(Pieces, RandomShapeDrawsEveryShapeAndNothingElse) {
    EngineBoard board;
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        const int shape = RandomShape();
        ASSERT_GE(shape, 1);
        ASSERT_LE(shape, 7);
        seen.insert(shape);
    }
    EXPECT_EQ(seen.size(), 7u);
}

}  // namespace

}  // namespace kalmo
