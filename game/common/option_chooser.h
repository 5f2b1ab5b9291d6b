// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The one menu primitive of the game: a shadowed light-grey box in the middle
// of the screen over a range of the label table, answered with the arrows,
// Enter, Esc (when allowed) or an entry's hotkey.
#include <cstdint>

#include "support/text.h"

namespace kalmo {

constexpr int kMenuLabelCount = 37;
// Entries 1..37 in HotkeyLabel form; entry 0 is unused.
extern Text MenuLabels[kMenuLabelCount + 1];

// The entries that the menus of the game name.
enum MenuEntry : uint8_t {
    kContinueGame = 1,
    kAbortGame = 2,
    kStartNewGame = 3,
    kViewHighscores = 4,
    kSpeed = 5,
    kGarbage = 6,
    kPunishment = 7,
    kDefineKeys = 8,
    kQuit = 9,
    kOnePlayer = 10,
    kFourPlayers = 13,
    kCommon = 14,
    kAgainstOneAnother = 15,
    kTwoAgainstTwo = 16,
    kPlayerOne = 17,
    kPlayerFour = 20,
    kNextRound = 21,
    kReturnToMainMenu = 22,
    kValueFourteen = 23,  // the value list runs down from 14 to 0
    kValueZero = 37,
};

constexpr uint8_t kChooserEsc = 255;

// The chosen entry, or 255 when the box was left with Esc.
uint8_t ChooseOption(uint8_t first, uint8_t last, uint8_t initial, bool escAllowed);

}  // namespace kalmo
