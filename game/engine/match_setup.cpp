// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/engine/match_setup.h"

#include "game/common/option_chooser.h"
#include "game/common/status_text.h"
#include "game/common/stored_screens.h"
#include "game/engine/match_layout.h"
#include "game/engine/round_loop.h"

namespace kalmo {

namespace {

using enum MatchMode;

}  // namespace

// Asks for the player count and, above one player, the mode, then lays out the wells and plays
// rounds until one ends with a choice other than the next round. Esc in either chooser returns
// before SetUpLayout, so the previous layout stays in the globals.
void StartNewGame() {
    ShowStatusText(68, "ESC=main menu");
    const uint8_t countChoice = ChooseOption(kOnePlayer, kFourPlayers, kOnePlayer, true);
    if (countChoice == kChooserEsc) return;
    const int count = countChoice - kOnePlayer + 1;
    MatchMode mode = AgainstOneAnother;
    if (count > 1) {
        const uint8_t last = count == 4 ? kTwoAgainstTwo : kAgainstOneAnother;
        const uint8_t modeChoice = ChooseOption(kCommon, last, kCommon, true);
        if (modeChoice == kChooserEsc) return;
        mode = modeChoice == kCommon              ? Common
               : modeChoice == kAgainstOneAnother ? AgainstOneAnother
                                                  : TwoAgainstTwo;
    }
    PlayMatch(SetUpLayout(count, mode));
}

void PlayMatch(uint8_t table) {
    matchScoreTable = table;
    ShowScreen(GameBackdrop);
    // Cleared once a match, not once a round, so wins add up over the rounds.
    for (int w = 1; w <= wellCount; ++w) wells[w].wins = 0;
    // Needs the wells and player 1's well already set by SetUpLayout.
    SizeScrollBuffer();
    for (int p = 1; p <= playerCount; ++p) players[p].name.clear();
    while (PlayRound() == RoundChoice::NextRound) {
    }
    scrollBuffer.clear();
    // clear() alone would keep the capacity; this asks for the memory back.
    scrollBuffer.shrink_to_fit();
}

}  // namespace kalmo
