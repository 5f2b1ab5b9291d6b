// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/engine/round_loop.h"

#include <algorithm>
#include <cstdint>

#include "game/common/game_settings.h"
#include "game/engine/match_state.h"
#include "game/engine/pieces.h"
#include "game/engine/rows_and_scoring.h"
#include "platform/pc/bios_timer.h"
#include "support/text.h"
#include "toolkit/keyboard.h"
#include "toolkit/video.h"

namespace kalmo {

namespace {

constexpr int kTopLevel = 15;
constexpr int kPiecesPerLevel = 80;
constexpr uint8_t kPreviewAttr = 0x08;
constexpr uint8_t kPreviewWidth = 10;

int32_t Now() { return static_cast<int32_t>(pc::ReadTickCount()); }

// Gravity interval in ticks: level 15 lets a piece fall in every pass.
int FallInterval(int level) { return kTopLevel - level; }

// lastKey is empty in a pass without a key. Without the first check an action that has no binding
// would match it and run in all those passes.
bool Matches(const KeyCode& binding) { return !binding.empty() && lastKey == binding; }

void StartRound() {
    ShowPauseHint();
    for (int p = 1; p <= playerCount; ++p) {
        PlayerState& player = players[p];
        // The backdrop pattern in dark grey, written whole: the last round's
        // preview still stands there, and hiding the new round's first shape
        // would not cover all of it.
        const auto previewColumn = static_cast<uint8_t>(player.spawnColumn - 3);
        const Text pattern = RepeatChar(static_cast<char>(kBackdropCell), kPreviewWidth);
        WriteText(previewColumn, 22, kPreviewAttr, pattern);
        WriteText(previewColumn, 23, kPreviewAttr, pattern);
        // y = 0 together with shape = 0 marks a player who has not had a piece in this round.
        // PlayTurn then spawns one without settling a lock first.
        player.y = 0;
        player.nextShape = RandomShape();
        player.shape = 0;
        player.onScreen = false;
        player.level = GameSettings.speed;
        player.pieceCount = 0;
    }
    for (int w = 1; w <= wellCount; ++w) {
        WellState& well = wells[w];
        well.score = 0;
        well.lines = 0;
        well.alive = 1;
        DrawEmptyWell(w);
        FillStartGarbage(w);
    }
}

// False when the well met no room for the new piece.
bool Spawn(int p) {
    PlayerState& player = players[p];
    // Has to come first: the preview is covered by means of nextShape, which is replaced further
    // down.
    HidePreview(p);
    player.shape = player.nextShape;
    player.x = player.spawnColumn;
    player.y = 1;
    player.rotation = 1;
    switch (TestPlace(player.x, 1, player.shape, 1, p)) {
        // A locked cell at the spawn place ends the well. The piece is not drawn, so the blocks
        // there stay visible.
        case PlaceResult::Landed:
            player.onScreen = false;
            EndWell(player.well);
            return false;
        case PlaceResult::Free:
            DrawPiece(player.x, 1, player.shape, 1, kFallingCell, PieceColour(player.shape));
            player.onScreen = true;
            break;
        case PlaceResult::Blocked:
            // Another player's piece covers the place: this one waits off the
            // screen until it can be drawn.
            player.onScreen = false;
            break;
    }
    // Set for a piece that waits off the screen too, so its first gravity step also comes one full
    // interval later.
    player.lastFallTick = Now();
    player.nextShape = RandomShape();
    ShowPreview(p);
    // The piece that brings the count to 80 already falls at the new level. The count restarts at
    // the top level as well, where the level stays 15.
    if (++player.pieceCount == kPiecesPerLevel) {
        if (player.level < kTopLevel) ++player.level;
        player.pieceCount = 0;
    }
    return true;
}

PlaceResult MoveTo(PlayerState& player, int x, int y, int rotation) {
    return MovePiece(player.x, player.y, player.rotation, x, y, rotation, player.shape);
}

// At most one action per pass: a key bound to both right and rotate moves right. The results are
// ignored, so a sideways move that lands redraws the cells as locked but leaves shape set, and the
// piece stays in play.
void ActOnKey(PlayerState& player) {
    if (Matches(player.keyLeft)) {
        // One cell is two screen columns wide.
        MoveTo(player, player.x - 2, player.y, player.rotation);
    } else if (Matches(player.keyRight)) {
        MoveTo(player, player.x + 2, player.y, player.rotation);
    } else if (Matches(player.keyRotate)) {
        MoveTo(player, player.x, player.y, NextRotation(player.rotation));
    }
}

void DropOrFall(PlayerState& player) {
    // A drop takes all its steps in one turn, costs no points and skips gravity for this pass.
    // Stopped by another player's falling piece, the piece keeps its shape and stays in play above
    // it.
    if (Matches(player.keyDrop)) {
        PlaceResult result;
        do {
            result = MoveTo(player, player.x, player.y + 1, player.rotation);
        } while (result == PlaceResult::Free);
        // MovePiece has already drawn the locked cells. Shape 0 makes the player's next turn
        // settle the lock and spawn a new piece.
        if (result == PlaceResult::Landed) player.shape = 0;
        return;
    }
    const int32_t now = Now();
    // At level 15 the interval is 0, so a step is due as soon as the piece has spawned.
    if (now < player.lastFallTick + FallInterval(player.level)) return;
    switch (MoveTo(player, player.x, player.y + 1, player.rotation)) {
        case PlaceResult::Free:
            // Counted from now and not from the due tick, so a long pause leads to one step and
            // not to a burst of steps.
            player.lastFallTick = now;
            --wells[player.well].score;
            break;
        case PlaceResult::Landed:
            player.shape = 0;
            break;
        case PlaceResult::Blocked:
            break;  // tried again in the next pass
    }
}

}  // namespace

bool PlayTurn(int p) {
    PlayerState& player = players[p];
    // True although this player does nothing: other wells may still be in play.
    if (!wells[player.well].alive) return true;
    if (player.shape == 0) {
        // The lock is settled before the counters are shown, so they include its points, and
        // before the spawn, which overwrites the piece's fields.
        if (player.y > 0) SettleLockedPiece(p);
        ShowCounters(player.well);
        if (!Spawn(p)) return AnyWellAlive();
    }
    ActOnKey(player);
    DropOrFall(player);
    return true;
}

int32_t NextTurnTick(int32_t now) {
    int32_t next = INT32_MAX;
    for (int p = 1; p <= playerCount; ++p) {
        const PlayerState& player = players[p];
        if (!wells[player.well].alive) continue;
        if (player.shape == 0) return now;
        next = std::min(next, player.lastFallTick + FallInterval(player.level));
    }
    // An overdue step gives a tick in the past, which is raised to now. INT32_MAX is left when no
    // player is in play, and now is returned so that nobody waits for it.
    return next == INT32_MAX ? now : std::max(next, now);
}

void DrawEmptyWell(int well) {
    const WellState& w = wells[well];
    const Text emptyRow = RepeatChar(static_cast<char>(kEmptyCell), WellWidth(w));
    for (uint8_t row = 1; row <= kWellBottomRow; ++row)
        WriteText(w.left, row, WellColour(well), emptyRow);
}

RoundChoice PlayRound() {
    StartRound();
    while (true) {
        lastKey = PollKey();
        // After "continue" the pass goes on with Esc still in lastKey, so gravity that fell due
        // during the pause acts at once.
        if (lastKey == key_code::Esc && Pause() == PauseChoice::Abort) return EndRound();
        for (int p = 1; p <= playerCount; ++p) {
            // MovePiece reads the player from this global, so it must be set before the turn.
            currentPlayer = static_cast<uint8_t>(p);
            if (!PlayTurn(p)) return EndRound();
        }
        // Until the next step nothing can change but by a key: the passes
        // between would find nothing to do.
        if (lastKey.empty()) {
            const int32_t now = Now();
            const int32_t next = NextTurnTick(now);
            if (next > now) pc::BiosWaitForTickOrKey(static_cast<uint32_t>(next));
        }
    }
}

}  // namespace kalmo
