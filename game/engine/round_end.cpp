// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/engine/round_end.h"

#include <cstdint>

#include "game/common/option_chooser.h"
#include "game/engine/match_state.h"
#include "game/engine/pieces.h"
#include "game/engine/rows_and_scoring.h"
#include "game/highscores/highscore_entry.h"
#include "game/highscores/score_file.h"
#include "support/text.h"
#include "toolkit/keyboard.h"
#include "toolkit/video.h"

namespace kalmo {

namespace {

constexpr uint8_t kHintColumn = 65;
constexpr uint8_t kHintRow = 24;
constexpr uint8_t kHintAttr = 0x1A;
constexpr uint8_t kBackdropAttr = 0x17;
constexpr uint8_t kGameOverRow = 10;
constexpr uint8_t kGameOverAttr = 0xF0;
constexpr uint16_t kSettleMs = 500;

// Nine characters, the length of "ESC=pause". A longer hint needs a larger count here, or its end
// stays on the screen.
void CoverPauseHint() {
    WriteText(kHintColumn, kHintRow, kBackdropAttr,
              RepeatChar(static_cast<char>(kBackdropCell), 9));
}

}  // namespace

void ShowPauseHint() { WriteText(kHintColumn, kHintRow, kHintAttr, "ESC=pause"); }

// The hint is hidden while the menu is open and comes back when play continues. After an abort it
// stays covered.
PauseChoice Pause() {
    CoverPauseHint();
    if (ChooseOption(kContinueGame, kAbortGame, kContinueGame, false) == kAbortGame)
        return PauseChoice::Abort;
    ShowPauseHint();
    return PauseChoice::Continue;
}

// Ends one well and leaves the round running. PlayTurn skips the players of a well that is not
// alive and asks AnyWellAlive whether play goes on.
void EndWell(int well) {
    WellState& w = wells[well];
    w.alive = 0;
    WriteText(w.left, kGameOverRow, kGameOverAttr, CenterText("game over", ' ', WellWidth(w)));
}

bool AnyWellAlive() {
    for (int w = 1; w <= wellCount; ++w)
        if (wells[w].alive) return true;
    return false;
}

RoundChoice EndRound() {
    CoverPauseHint();
    // Keys typed in the last moments of play must not reach the menus.
    while (!PollKey().empty()) {
    }
    // The loop above empties the queue at once; the flush after the pause removes what was typed
    // during the half second.
    DelayMs(kSettleMs);
    FlushKeys();

    int32_t best = 0;
    int winner = 1;
    bool newHighscore = false;
    for (int w = 1; w <= wellCount; ++w) {
        WellState& well = wells[w];
        // Gravity can push a score below 0. Raising it first gives the highscore table no negative
        // score and lets best start at 0.
        if (well.score < 0) well.score = 0;
        if (RecordHighscore(matchScoreTable, static_cast<uint8_t>(w))) newHighscore = true;
        // With >= the first well qualifies even with 0 points, and a later well wins a tie: scores
        // 5, 5 and -3 make well 2 the winner.
        if (well.score >= best) {
            winner = w;
            best = well.score;
        }
    }
    ++wells[winner].wins;
    ShowCounters(winner);
    // Saved once after the loop, however many wells entered the table.
    if (newHighscore) SaveScoreTable(matchScoreTable);

    return ChooseOption(kNextRound, kReturnToMainMenu, kNextRound, false) == kNextRound
               ? RoundChoice::NextRound
               : RoundChoice::MainMenu;
}

}  // namespace kalmo
