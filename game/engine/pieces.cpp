// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/engine/pieces.h"

#include "game/engine/match_state.h"
#include "support/random.h"
#include "support/text.h"
#include "toolkit/video.h"

namespace kalmo {

namespace {

// [shape-1][rotation-1][grid row-1]
constexpr uint8_t kShapes[kShapeCount][kRotationCount][kGridRows] = {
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

// Indexed by shape - 1. The two hex digits of an entry are equal, so the character of a cell and
// its background have the same colour.
constexpr uint8_t kPieceColours[kShapeCount] = {0x99, 0xCC, 0xEE, 0xDD, 0x55, 0x33, 0xAA};
constexpr uint8_t kWellColours[kMaxPlayers] = {0x80, 0x08, 0x80, 0x08};
constexpr uint8_t kPreviewRow = 21;
constexpr uint8_t kPreviewHiddenAttr = 0x08;

// Bit 0 of a row byte stands for no column, hence 2 << column and not 1 << column. 0x0C has bits 2
// and 3 set, so grid columns 1 and 2 are filled.
bool Filled(uint8_t rowBits, int column) { return (rowBits & (2 << column)) != 0; }

// The first run of filled grid columns of a row: lead empty columns, then run
// filled ones. run is 0 for an empty row.
struct Run {
    int lead;
    int run;
};

// Both counts stop at column 4, the width of the grid. 0x18 gives lead 2 and run 2. One run
// describes a whole row because no row byte in kShapes has a gap; the cells after a gap would be
// neither drawn nor tested.
Run FirstRun(uint8_t rowBits) {
    Run r{0, 0};
    while (r.lead < 4 && !Filled(rowBits, r.lead)) ++r.lead;
    while (r.lead + r.run < 4 && Filled(rowBits, r.lead + r.run)) ++r.run;
    return r;
}

// A grid column is two screen columns wide, and x is the first screen column of grid column 1.
// With x = 39, grid columns 0..3 start at 37, 39, 41 and 43.
uint8_t Column(int x, int gridColumn) { return static_cast<uint8_t>(x - 2 + 2 * gridColumn); }
uint8_t ScreenRow(int y, int gridRow) { return static_cast<uint8_t>(y + gridRow); }

// Draws the piece where it stands, if it stands on the screen at all.
void Redraw(const PlayerState& p, int x, int y, int shape, int rotation, uint8_t ch, uint8_t attr) {
    if (p.onScreen) DrawPiece(x, y, shape, rotation, ch, attr);
}

}  // namespace

uint8_t ShapeRow(int shape, int rotation, int gridRow) {
    // Shape, rotation and row all count from 1. Shape 0, which the round loop uses for "no piece",
    // would index before the table.
    return kShapes[shape - 1][rotation - 1][gridRow - 1];
}

uint8_t PieceColour(int shape) { return kPieceColours[shape - 1]; }

uint8_t WellColour(int well) { return kWellColours[well - 1]; }

int8_t NextRotation(int8_t rotation) { return static_cast<int8_t>(rotation % kRotationCount + 1); }

// Writes the filled cells alone and leaves the rest of the grid untouched. A piece is therefore
// erased by drawing it again at its old place with another character.
void DrawPiece(int x, int y, int shape, int rotation, uint8_t ch, uint8_t attr) {
    for (int i = 0; i < kGridRows; ++i) {
        const Run r = FirstRun(kShapes[shape - 1][rotation - 1][i]);
        if (r.run == 0) continue;
        WriteText(Column(x, r.lead), ScreenRow(y, i), attr,
                  RepeatChar(static_cast<char>(ch), static_cast<uint8_t>(2 * r.run)));
    }
}

// Visits the cells row by row from the top, left to right, and the first obstacle decides the
// result. The same place can thus be Blocked or Landed depending on which obstacle comes first.
PlaceResult TestPlace(int x, int y, int shape, int rotation, int player) {
    const WellState& well = wells[players[player].well];
    for (int i = 0; i < kGridRows; ++i) {
        const Run r = FirstRun(kShapes[shape - 1][rotation - 1][i]);
        for (int k = r.lead; k < r.lead + r.run; ++k) {
            // Kept as int, so a column left of the screen is still negative when it is compared
            // with the wall. The cast to uint8_t comes after that check.
            const int c = x - 2 + 2 * k;
            const int row = y + i;
            if (c < well.left || c > well.right) return PlaceResult::Blocked;
            const uint8_t ch = ReadScreenChar(static_cast<uint8_t>(c), static_cast<uint8_t>(row));
            if (ch == kFallingCell) return PlaceResult::Blocked;
            if (row > kWellBottomRow || ch == kLockedCell) return PlaceResult::Landed;
        }
    }
    return PlaceResult::Free;
}

// A piece whose spawn place was covered by another falling piece stands
// nowhere on the screen and owns no cells: it blanks and empties nothing, and
// it appears as soon as it moves to, or stays on, a place that is free.
PlaceResult MovePiece(int8_t& x, int8_t& y, int8_t& rotation, int newX, int newY, int newRotation,
                      int shape) {
    PlayerState& p = players[currentPlayer];
    const uint8_t colour = PieceColour(shape);
    // The piece's own cells must stop being kFallingCell before the test, or a move that overlaps
    // the old place would be blocked by the piece itself.
    Redraw(p, x, y, shape, rotation, kBlankedCell, colour);
    const PlaceResult result = TestPlace(newX, newY, shape, newRotation, currentPlayer);
    if (result == PlaceResult::Free) {
        // Needs the old x, y and rotation, so it comes before the three assignments.
        Redraw(p, x, y, shape, rotation, kEmptyCell, WellColour(p.well));
        x = static_cast<int8_t>(newX);
        y = static_cast<int8_t>(newY);
        rotation = static_cast<int8_t>(newRotation);
        p.onScreen = true;
    } else if (!p.onScreen) {
        p.onScreen = TestPlace(x, y, shape, rotation, currentPlayer) == PlaceResult::Free;
    }
    // Landed turns the cells into locked ones at the unchanged place, after a sideways move or a
    // turn as well. The caller decides whether the piece is finished.
    Redraw(p, x, y, shape, rotation, result == PlaceResult::Landed ? kLockedCell : kFallingCell,
           colour);
    return result;
}

int8_t RandomShape() { return static_cast<int8_t>(1 + Random(kShapeCount)); }

void ShowPreview(int player) {
    // In rotation 1 the top and bottom grid rows of all seven shapes are empty, so a preview drawn
    // at row 21 touches screen rows 22 and 23.
    const PlayerState& p = players[player];
    DrawPiece(p.spawnColumn, kPreviewRow, p.nextShape, 1, kFallingCell, PieceColour(p.nextShape));
}

void HidePreview(int player) {
    // Finds the cells to cover from nextShape, so it has to run before a new nextShape is drawn.
    const PlayerState& p = players[player];
    DrawPiece(p.spawnColumn, kPreviewRow, p.nextShape, 1, kBackdropCell, kPreviewHiddenAttr);
}

}  // namespace kalmo
