// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/engine/rows_and_scoring.h"

#include "game/common/game_settings.h"
#include "game/engine/match_state.h"
#include "game/engine/pieces.h"
#include "support/random.h"
#include "support/text.h"
#include "toolkit/video.h"

namespace kalmo {

namespace {

// Moves the rows of the wells and keeps their score, using the screen itself as the board: cells
// are read back with ReadScreenChar, and rows move as saved and restored rectangles. A cell is two
// columns wide, so the column loops step by two. After a lock, SettleLockedPiece removes full rows
// with RemoveRow, hands rows on to SendPunishment and then updates lines and score. Falling pieces
// are drawn on the same screen, so both row operations first take the affected ones off and put
// them back afterwards. Both also share scrollBuffer, which holds one rectangle at a time.
constexpr uint8_t kCounterRow = 21;
constexpr uint8_t kCounterAttr = 0x70;
constexpr uint8_t kPunishmentAttr = 0x99;  // the colour of the straight piece
constexpr int kGapChoices = 10;

bool RowFull(const WellState& w, int row) {
    // The grid of a piece lying low in the well can reach below the bottom row; such rows must not
    // count as full.
    if (row > kWellBottomRow) return false;
    for (int c = w.left; c <= w.right; c += 2)
        if (ReadScreenChar(static_cast<uint8_t>(c), static_cast<uint8_t>(row)) != kLockedCell)
            return false;
    return true;
}

int LockedCells(const WellState& w) {
    int count = 0;
    for (int row = 1; row <= kWellBottomRow; ++row)
        for (int c = w.left; c <= w.right; c += 2)
            if (ReadScreenChar(static_cast<uint8_t>(c), static_cast<uint8_t>(row)) == kLockedCell)
                ++count;
    return count;
}

// Falling pieces leave the board while rows move under them and come back
// afterwards; a piece waiting off the screen owns no cells to take off.
void TakeOff(int player) {
    // onScreen stays set here, which is how PutBackAfterRowRemoval later knows that the piece has
    // to return.
    const PlayerState& p = players[player];
    if (p.onScreen) DrawPiece(p.x, p.y, p.shape, p.rotation, kEmptyCell, WellColour(p.well));
}

void DrawFalling(const PlayerState& p) {
    DrawPiece(p.x, p.y, p.shape, p.rotation, kFallingCell, PieceColour(p.shape));
}

bool FitsWhereItStands(int player) {
    const PlayerState& p = players[player];
    return TestPlace(p.x, p.y, p.shape, p.rotation, player) == PlaceResult::Free;
}

// Lifts the piece from its row until it fits; discards it when no row down to
// row 3 is free.
void PutBackOrDiscard(int player) {
    PlayerState& p = players[player];
    // y is lowered in the player's state itself, so the piece goes on falling from the row found.
    // A piece whose y is 2 or less never enters the loop and is discarded.
    for (; p.y > 2; --p.y) {
        if (FitsWhereItStands(player)) {
            DrawFalling(p);
            p.onScreen = true;
            return;
        }
    }
    // Shape 0 means no piece; IsTeamMateWithPiece and IsVictim skip such a player.
    p.shape = 0;
    p.onScreen = false;
}

// A block above the piece may have come down into its place with the rows;
// drawing the piece over it would wipe the block out, so the piece is lifted
// instead, as after a punishment.
void PutBackAfterRowRemoval(int player) {
    if (!players[player].onScreen) return;
    // Tested here first because PutBackOrDiscard would discard a piece with y of 2 or less even
    // when its place is free.
    if (FitsWhereItStands(player)) {
        DrawFalling(players[player]);
    } else {
        PutBackOrDiscard(player);
    }
}

bool IsTeamMateWithPiece(int other, int player) {
    return other != player && players[other].well == players[player].well &&
           players[other].shape != 0;
}

void RemoveRow(int player, int row) {
    const WellState& w = wells[players[player].well];
    for (int q = 1; q <= playerCount; ++q)
        if (IsTeamMateWithPiece(q, player)) TakeOff(q);
    // Rows 1 to row - 1 move down by one over the full row; for row 1 there is nothing above to
    // move.
    if (row > 1) {
        SaveRect(w.left, 1, w.right, static_cast<uint8_t>(row - 1), scrollBuffer.data());
        RestoreRect(w.left, 2, w.right, static_cast<uint8_t>(row), scrollBuffer.data());
    }
    WriteText(w.left, 1, WellColour(players[player].well),
              RepeatChar(static_cast<char>(kEmptyCell), WellWidth(w)));
    for (int q = 1; q <= playerCount; ++q)
        if (IsTeamMateWithPiece(q, player)) PutBackAfterRowRemoval(q);
}

bool IsVictim(int q, int player) {
    const int v = players[q].well;
    return q != player && v != players[player].well && wells[v].alive && players[q].shape != 0;
}

Text PunishmentRow(const WellState& w, int gap) {
    // The gap is a cell number counted from 1. In a well 20 columns wide, gap 3 gives 4 columns of
    // blocks, 2 empty ones and 14 of blocks. Each '^' puts the character after it in the second
    // colour, so the gap shows the colour of the well.
    const auto lead = static_cast<uint8_t>(2 * (gap - 1));
    const auto tail = static_cast<uint8_t>(WellWidth(w) - 2 * gap);
    const char block = static_cast<char>(kLockedCell);
    const char empty = static_cast<char>(kEmptyCell);
    return RepeatChar(block, lead) + '^' + empty + '^' + empty + RepeatChar(block, tail);
}

}  // namespace

// Clearing 1, 2, 3 or 4 rows sends 0, 1, 2 or 4.
int RowsSent(int cleared) { return cleared == 4 ? 4 : (cleared > 1 ? cleared - 1 : 0); }

int32_t LockPoints(int cleared, int blocks, int speed) {
    // Two rows at speed 3 give 50 + 103 * 2 = 256. Without the test for zero, a lock that clears
    // nothing would lose 50 points.
    const int bonus = cleared == 0 ? 0 : 50 * (cleared - 1) + (100 + speed) * cleared;
    return 21 + blocks / 4 + bonus;
}

void FillStartGarbage(int well) {
    const WellState& w = wells[well];
    // With garbage 3 the rows are the lowest three; with garbage 0 the loop does not run.
    for (int row = kWellBottomRow + 1 - GameSettings.garbage; row <= kWellBottomRow; ++row)
        for (int c = w.left; c <= w.right; c += 2)
            if (Random(2) == 0)
                WriteText(static_cast<uint8_t>(c), static_cast<uint8_t>(row),
                          PieceColour(RandomShape()), "\xDB\xDB");
}

void SettleLockedPiece(int player) {
    const PlayerState& p = players[player];
    WellState& w = wells[p.well];
    int cleared = 0;
    // Going from top to bottom finds all full rows in one pass: a removal moves only the rows
    // above it, so the rows still to be checked keep their numbers. p.y must still be the row
    // where the piece locked.
    for (int row = p.y; row <= p.y + kGridRows - 1; ++row) {
        if (!RowFull(w, row)) continue;
        RemoveRow(player, row);
        ++cleared;
    }
    if (wellCount > 1 && GameSettings.punishment != 0 && RowsSent(cleared) >= 1)
        SendPunishment(player, RowsSent(cleared));
    w.lines = static_cast<uint16_t>(w.lines + cleared);
    // The blocks are counted after the removal, so cleared rows do not add to the fill part of the
    // points.
    w.score += LockPoints(cleared, LockedCells(w), GameSettings.speed);
}

void SendPunishment(int player, int rows) {
    // All victims' pieces must be off before any well moves, or their cells would be pushed up
    // with the blocks.
    for (int q = 1; q <= playerCount; ++q)
        if (IsVictim(q, player)) TakeOff(q);
    for (int v = 1; v <= wellCount; ++v) {
        const WellState& w = wells[v];
        if (v == players[player].well || !w.alive) continue;
        // With 2 rows, rows 3 to 20 move to 1 to 18, and what stood in rows 1 and 2 is lost.
        SaveRect(w.left, static_cast<uint8_t>(rows + 1), w.right, kWellBottomRow,
                 scrollBuffer.data());
        RestoreRect(w.left, 1, w.right, static_cast<uint8_t>(kWellBottomRow - rows),
                    scrollBuffer.data());
        // Drawn once for each well, so all rows received together have their gap in the same
        // column.
        const Text row = PunishmentRow(w, 1 + Random(kGapChoices));
        for (int r = kWellBottomRow; r > kWellBottomRow - rows; --r)
            WriteHotkeyLabel(w.left, static_cast<uint8_t>(r), kPunishmentAttr, WellColour(v), row);
    }
    for (int q = 1; q <= playerCount; ++q)
        if (IsVictim(q, player)) PutBackOrDiscard(q);
}

void ShowCounters(int well) {
    const WellState& w = wells[well];
    // The three numbers take 18 columns. A well 40 wide gets gaps of 10, so the line is 38 long
    // and leaves one column free at each side; a well 20 wide gets no gaps.
    const auto gap = static_cast<uint8_t>((w.right - w.left - 19) / 2);
    const Text line = FormatNumber("###", ' ', w.wins) + RepeatChar(' ', gap) +
                      FormatNumber("#####", ' ', w.lines) + RepeatChar(' ', gap) +
                      FormatNumber("##########", ' ', w.score);
    WriteText(static_cast<uint8_t>(w.left + 1), kCounterRow, kCounterAttr, line);
}

}  // namespace kalmo
